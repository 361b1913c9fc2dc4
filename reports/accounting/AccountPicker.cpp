#include "reports/accounting/AccountPicker.h"

#include "frame/MainWindowServices.h"
#include "frame/SearchLists.h"
#include "frame/forms/EntryForm.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DataCombo.h"
#include "reports/accounting/core/Criteria.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace reports::accounting {

namespace {

constexpr int kGeneralNature = 1;
constexpr int kDetailNature = 0;

QString searchChoice() {
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    searchlist::Zelto_Search* list = services ? services->searchList() : nullptr;
    return list ? list->SelectedValue() : QString();
}

bool holdsFocus(const QWidget* control) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

} // namespace

AccountPicker::AccountPicker(QWidget* form, bool general, QWidget* next)
    : QObject(form), m_form(form), m_general(general), m_next(next), m_number(new QLineEdit(form)),
      m_title(new ui::DataCombo(form)) {
    m_number->setObjectName(QStringLiteral("txt_AccountNo"));
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setMaxLength(10);
    // A number, with at most one decimal point: nothing else can be typed.
    m_number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*\\.?[0-9]*$")), m_number));
    m_title->setObjectName(QStringLiteral("dbc_AccountTitle"));
    connect(m_number, &QLineEdit::textEdited, this, &AccountPicker::numberEdited);
    connect(m_title, &QComboBox::currentTextChanged, this, [this] {
        if (holdsFocus(m_title))
            titleChanged();
    });
    m_number->installEventFilter(this);
    m_title->installEventFilter(this);
}

void AccountPicker::load(const Statement& query) {
    const db::Recordset rows = db::Recordset::open(query.text, query.params);
    m_title->setRows(rows, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"));
}

std::optional<db::AccountNo> AccountPicker::chosen() const {
    const QVariant key = m_title->boundText();
    if (key.isNull())
        return std::nullopt;
    return key.toLongLong();
}

void AccountPicker::choose(std::optional<db::AccountNo> account) {
    const QSignalBlocker block(m_title);
    m_title->setBoundText(account ? QVariant(qlonglong(*account)) : QVariant());
    const std::optional<db::AccountNo> now = chosen();
    m_number->setText(now ? ledger::GetAccountNo(*now) : QString());
}

void AccountPicker::numberEdited() {
    const QSignalBlocker block(m_title);
    const QString typed = m_number->text().trimmed();
    try {
        const db::AccountNo found = typed.isEmpty() ? 0 : ledger::FindAccountNo(typed);
        m_title->setBoundText(found != 0 ? QVariant(qlonglong(found)) : QVariant());
    } catch (const db::DbError& e) {
        frame::EntryForm::reportDbError(QString(), e);
    }
}

void AccountPicker::titleChanged() {
    try {
        const std::optional<db::AccountNo> now = chosen();
        m_number->setText(now ? ledger::GetAccountNo(*now) : QString());
    } catch (const db::DbError& e) {
        frame::EntryForm::reportDbError(QString(), e);
    }
}

void AccountPicker::searchNumber() {
    frame::SearchAccountNo(m_general ? kGeneralNature : kDetailNature, {}, false, {});
    const QString picked = searchChoice();
    if (!picked.isEmpty()) {
        m_number->setText(picked);
        numberEdited();
    }
    moveOn();
}

void AccountPicker::searchTitle() {
    frame::SearchAccountTitle(m_general ? kGeneralNature : kDetailNature, {}, false, {});
    const QString picked = searchChoice();
    if (!picked.isEmpty())
        choose(picked.toLongLong());
    if (m_next)
        m_next->setFocus();
}

void AccountPicker::moveOn() {
    if (!chosen())
        m_title->setFocus();
    else if (m_next)
        m_next->setFocus();
}

bool AccountPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == m_title) {
        if (!m_title->matchedWithList()) {
            const QSignalBlocker block(m_title);
            m_title->setCurrentIndex(-1);
            m_title->setEditText(QString());
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_number) {
        if (key->key() == Qt::Key_F1 && m_number->text().isEmpty()) {
            searchNumber();
            return true;
        }
        if (frame::isEnter(key)) {
            moveOn();
            return true;
        }
    } else if (watched == m_title) {
        if (key->key() == Qt::Key_F1 || (frame::isEnter(key) && !chosen())) {
            searchTitle();
            return true;
        }
    }
    return false;
}

} // namespace reports::accounting
