#pragma once
// The inventory document search window: finds a document of the kind its opener hands it (a row of
// the document kinds table) and hands its SalesID back to the entry form that opened it.
#include "frame/SearchWindowBase.h"
#include "frame/core/DocumentSearchKind.h"

#include <optional>

namespace frame {
class CodePicker;
}

namespace ui {
class DataCombo;
}

class frm_SearchWindowSystem : public frame::SearchWindowBase {
    Q_OBJECT
public:
    // Without a kind the window searches nothing.
    frm_SearchWindowSystem(QWidget* callingObject, std::optional<frame::DocumentSearchKind> kind,
                           QWidget* parent = nullptr);
    // A new window, shown as a child window of the main window (on its own where there is none);
    // it deletes itself when it closes.
    static frm_SearchWindowSystem* open(QWidget* callingObject,
                                        std::optional<frame::DocumentSearchKind> kind);

    void FillCombo() override;

protected:
    std::optional<Statement> searchStatement() const override;
    QStringList resultFields() const override;
    QString businessUnitOrder() const override;
    void clearFilters() override;
    // A code box: its list when the code names nobody in it, else "Sho&w".
    void enterInBox(QWidget* box) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frame::CodePicker* codePicker(QLineEdit* box, ui::DataCombo* list, qint64 (*keyOf)(const QString&),
                                  QString (*codeOf)(qint64));

    QLineEdit* txt_PartyCode = nullptr;
    ui::DataCombo* dbc_Party = nullptr;
    QLineEdit* txt_EmployeeCode = nullptr;
    ui::DataCombo* dbc_Employee = nullptr;
    frame::CodePicker* m_party = nullptr;
    frame::CodePicker* m_employee = nullptr;
    std::optional<frame::DocumentSearchKind> m_searchKind;
};
