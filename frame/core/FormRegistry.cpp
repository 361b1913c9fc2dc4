/*
 * Keeps one program-wide map from form name to factory, built on first use, and creates forms from
 * it; an unregistered name gives nullptr.
 */
#include "frame/core/FormRegistry.h"

namespace frame {

FormRegistry& FormRegistry::instance() {
    static FormRegistry registry;
    return registry;
}

QWidget* FormRegistry::create(const QString& formName, QWidget* parent) const {
    const auto it = m_factories.constFind(formName);
    return it == m_factories.constEnd() ? nullptr : (*it)(parent);
}

QStringList FormRegistry::names() const {
    QStringList out = m_factories.keys();
    out.sort();
    return out;
}

} // namespace frame
