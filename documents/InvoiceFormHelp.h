#pragma once
// Small helpers the invoice window's source files share.
#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Clock.h"
#include "platform/db/Currency.h"
#include "platform/db/Numbers.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DataCombo.h"

#include <QLineEdit>
#include <optional>

namespace documents::formhelp {

inline QString str(const char* text) {
    return QString::fromUtf8(text);
}

// A text box or a list named as the windows name their controls; a box holds its text centred
// upright whatever its side.
inline QLineEdit* makeBox(QWidget* parent, const char* name, int maxLength,
                          Qt::Alignment align = Qt::AlignCenter) {
    constexpr int kTextBoxLength = 32767; // a text box's own limit
    return frame::MakeTextBox(parent, str(name), maxLength > 0 ? maxLength : kTextBoxLength,
                              align | Qt::AlignVCenter);
}

inline ui::DataCombo* makeList(QWidget* parent, const char* name) {
    return frame::MakeList(parent, str(name));
}

inline void focusIfEnabled(QWidget* control) {
    if (control && control->isEnabled())
        control->setFocus();
}

inline void chooseFirst(ui::DataCombo* list) {
    if (list->listCount() > 0)
        list->setBoundText(list->keyAt(0));
}

inline std::optional<qint64> chosenKey(const ui::DataCombo* list) {
    const QVariant key = list->boundText();
    if (key.isNull())
        return std::nullopt;
    return db::leadingKey(key.toString());
}

inline QString moneyText(const QVariant& value) {
    return value.isNull() ? QString() : db::Currency::fromVariant(value).toPlainString();
}

inline QString numberText(double value) {
    return db::plainNumber(value);
}

inline double number(const QLineEdit* box) {
    return db::leadingNumber(box->text());
}

inline QDate workingDate() {
    return frame::AppSettings.WorkingDate.isValid() ? frame::AppSettings.WorkingDate : db::clock::today();
}

inline QString searchChoice() {
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    searchlist::Zelto_Search* list = services ? services->searchList() : nullptr;
    return list ? list->SelectedValue() : QString();
}

} // namespace documents::formhelp
