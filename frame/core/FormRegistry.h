#pragma once
// Maps a form's name ("frm_CashPaymentVoucher") to the factory of its subsystem, so the frame
// opens forms it does not know.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace frame {

class FormRegistry {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;
    static FormRegistry& instance();

    void add(const QString& formName, Factory factory) { m_factories.insert(formName, std::move(factory)); }
    bool contains(const QString& formName) const { return m_factories.contains(formName); }
    // A new instance of the form, or nullptr when no subsystem registered it. The caller names an
    // unnamed form after its registered name.
    QWidget* create(const QString& formName, QWidget* parent = nullptr) const;
    void clear() { m_factories.clear(); }
    // Every registered form's name, sorted.
    QStringList names() const;

private:
    QHash<QString, Factory> m_factories;
};

} // namespace frame
