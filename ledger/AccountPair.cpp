#include "ledger/AccountPair.h"

#include "frame/MainWindowServices.h"
#include "frame/SearchLists.h"
#include "frame/forms/EntryForm.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DataCombo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace ledger {

AccountPair::AccountPair(QLineEdit* number, ui::DataCombo* title, Options options, QObject* parent)
    : QObject(parent), m_number(number), m_title(title), m_options(options) {
    connect(m_number, &QLineEdit::textEdited, this, &AccountPair::numberTyped);
    connect(m_title, &QComboBox::activated, this, &AccountPair::numberFromTitle);
    connect(m_title->lineEdit(), &QLineEdit::textEdited, this, &AccountPair::numberFromTitle);
    m_number->installEventFilter(this);
    m_title->installEventFilter(this);
    m_title->lineEdit()->installEventFilter(this);
}

db::AccountNo AccountPair::chosen() const {
    return m_title->boundText().toLongLong();
}

void AccountPair::numberFromTitle() {
    try {
        const db::AccountNo account = chosen();
        m_number->setText(account > 0 ? GetAccountNo(account) : QString());
    } catch (const db::DbError& e) {
        frame::EntryForm::reportDbError(QStringLiteral("The Account could not be Read."), e.message());
    }
}

void AccountPair::numberTyped(const QString& text) {
    if (text.isEmpty()) {
        m_title->setBoundText({});
        return;
    }
    const QString spelled = m_options.numberRead == NumberRead::Trimmed
                                ? text.trimmed()
                                : QString::number(db::leadingKey(text).value_or(0));
    try {
        const db::AccountNo account = FindAccountNo(spelled);
        m_title->setBoundText(account > 0 ? QVariant(account) : QVariant());
    } catch (const db::DbError& e) {
        frame::EntryForm::reportDbError(QStringLiteral("The Account could not be Read."), e.message());
    }
}

QString AccountPair::searchAccount(bool numberList) const {
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    searchlist::Zelto_Search* list = services ? services->searchList() : nullptr;
    if (!list)
        return {};
    if (numberList)
        frame::SearchAccountNo(m_options.searchNature, {}, false, {});
    else
        frame::SearchAccountTitle(m_options.searchNature, {}, false, {});
    return list->SelectedValue();
}

bool AccountPair::eventFilter(QObject* watched, QEvent* event) {
    // While the window is torn down the list is no list any more (its last focus change included).
    if (!qobject_cast<ui::DataCombo*>(static_cast<QObject*>(m_title)))
        return false;
    const bool onTitle = watched == m_title || watched == m_title->lineEdit();
    if (event->type() == QEvent::FocusOut && onTitle) {
        if (!m_title->matchedWithList() && !m_title->view()->isVisible())
            m_title->setEditText(QString());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = frame::isEnter(key);
    if (onTitle && (key->key() == Qt::Key_F1 || (enter && !m_title->matchedWithList()))) {
        const QString picked = searchAccount(false);
        if (!picked.isEmpty()) {
            m_title->setBoundText(picked.toInt());
            numberFromTitle();
        }
        return true;
    }
    if (watched == m_number && key->key() == Qt::Key_F1 && m_number->text().isEmpty()) {
        const QString picked = searchAccount(m_options.numberSearchByNo);
        if (!picked.isEmpty()) {
            m_number->setText(picked);
            numberTyped(picked);
        }
        if (m_options.numberSearchByNo)
            Q_EMIT numberEntered();
        return true;
    }
    if (watched == m_number && enter) {
        Q_EMIT numberEntered();
        return true;
    }
    return false;
}

} // namespace ledger
