/*
 * Builds the window that keeps party types and ties each one to a general ledger account. The
 * constructor hands a table description to MasterForm, creates the boxes, binds them to columns
 * and fills the lists of checks, duplicate tests and saved values, which read the boxes when they
 * are called. An account number reaches its box by typing or through chooseAccount, and either way
 * the change refreshes the title beside it. That title is shared state: a save check and the focus
 * step in chooseAccount both read it to tell whether the number names an account.
 */
#include "parties/frm_PartyTypeInfo.h"

#include "frame/SearchLists.h"
#include "frame/UrduKeyboard.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/OwnAccounts.h"
#include "parties/core/MasterRules.h"
#include "parties/core/PartyRecords.h"
#include "platform/db/Numbers.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace parties {

using frame::MessageIcon;

namespace {

// A free function, because its result goes to the MasterForm constructor before any member of the
// window exists.
frame::MasterSpec partyTypeSpec() {
    frame::MasterSpec m;
    m.table = QStringLiteral("gen_PartyTypesInfo");
    m.key = QStringLiteral("PartyTypeID");
    // AssociatedAccouunt is spelt the same way here, in the text binding and in the saved values;
    // a change to one has to be made in all three.
    m.columns = {QStringLiteral("PartyTypeID"), QStringLiteral("PartyTypeTitle"),
                 QStringLiteral("Description"), QStringLiteral("Discontinue"),
                 QStringLiteral("AssociatedAccouunt")};
    m.list = {{QStringLiteral("id"), 0, 1, QStringLiteral("PartyTypeID")},
              {QStringLiteral("Party Type Title"), 1900, 1, QStringLiteral("PartyTypeTitle")},
              {QStringLiteral("Description"), 4350, 1, QStringLiteral("Description")}};
    m.scrollRows = 6;
    m.tableRules = false;
    m.highlightRow = true;
    m.lastRowAfterSave = true;
    m.required = parties::partyTypeRequired();
    return m;
}

} // namespace

frm_PartyTypeInfo::frm_PartyTypeInfo(QWidget* parent)
    : MasterForm({QStringLiteral("frm_PartyTypeInfo"), QStringLiteral(" Party Types Information"), 0, 0,
                  frame::FormSpec{}.flags, QStringLiteral("mnuAccPayables"), QStringLiteral("img_Desktop1"),
                  QStringLiteral("formGraphicsMedium")},
                 partyTypeSpec(), parent) {
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txt_Name"));
    m_name->setMaxLength(100);
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("txt_Description"));
    m_description->setMaxLength(100);
    frame::makeUrduBox(m_description);
    m_account = new QLineEdit(this);
    m_account->setObjectName(QStringLiteral("txt_AccountNo"));
    m_account->setMaxLength(10);
    m_account->setAlignment(Qt::AlignCenter);
    // Digits with one decimal point: what reads as a number, and no sign, blank or separator.
    m_account->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*\\.?\\d*$")), m_account));
    m_account->installEventFilter(this);
    m_accountTitle = new QLineEdit(this);
    m_accountTitle->setObjectName(QStringLiteral("txt_CashAccountTitle"));
    m_accountTitle->setEnabled(false);
    m_accountTitle->setFont(QFont(QStringLiteral("Georgia"), 9, -1, true));
    m_search = makeButton(QStringLiteral("cmd_CashAccount"), QStringLiteral("..."));
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), this);
    m_discontinue->setObjectName(QStringLiteral("chk_discontinue"));

    bindText(m_name, QStringLiteral("PartyTypeTitle"));
    bindText(m_description, QStringLiteral("Description"));
    bindText(m_account, QStringLiteral("AssociatedAccouunt"));
    bindCheck(m_discontinue, QStringLiteral("Discontinue"), true);

    // Runs on every change of the number, whether typed, loaded or set by chooseAccount, so the
    // title keeps step with it. Text from which leadingKey gets no number is looked up as account
    // 0.
    connect(m_account, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_accountTitle->setText(ledger::GetAccountTitle(db::leadingKey(text).value_or(0)));
    });
    connect(m_search, &QPushButton::clicked, this, [this] { chooseAccount(false); });

    // The second check relies on the title looked up by the textChanged handler, so an empty title
    // means the number named no account. The third asks the ledger about the number itself, since
    // an account can have a title and still not be a general one. The last text in each message is
    // the object name of the box concerned.
    checks = {
        requiredCheck(QStringLiteral("PartyTypeTitle")),
        {[this] { return !m_accountTitle->text().trimmed().isEmpty(); },
         {QStringLiteral("Please Select a Proper Account No for This Party Type...."),
          QStringLiteral("Saving Validation"), MessageIcon::Information, QStringLiteral("txt_AccountNo")}},
        {[this] { return ledger::IsGeneralAccount(db::leadingKey(m_account->text()).value_or(0)); },
         {kTypeAccountNotGeneral, QStringLiteral("Saving Validation"), MessageIcon::Information,
          QStringLiteral("txt_AccountNo")}}};
    duplicates = {
        {QStringLiteral("PartyTypeTitle"),
         [this] { return QVariant(stored(m_name)); },
         true,
         {QStringLiteral("Party Type Title Already Exists"), QStringLiteral("Repetation Discouraged"),
          MessageIcon::Information, QStringLiteral("txt_Name")}}};
    // Gives the column a null of type qint64 instead of 0 when there is no positive number: an
    // empty box yields 0 from value_or, fails the test and is passed on as null.
    const auto account = [this] {
        const qint64 no = db::leadingKey(m_account->text()).value_or(0);
        return no > 0 ? QVariant(no) : QVariant(QMetaType::fromType<qint64>());
    };
    values = {
        {QStringLiteral("PartyTypeTitle"), [this] { return QVariant(stored(m_name)); }},
        {QStringLiteral("Description"), [this] { return QVariant(stored(m_description, true)); }},
        {QStringLiteral("Discontinue"), [this] { return QVariant(m_discontinue->isChecked() ? 1 : 0); }},
        {QStringLiteral("AssociatedAccouunt"), account}};

    layOut(QStringLiteral("Party Types Information"),
           {{QStringLiteral("lbl_Name"), QStringLiteral("Party Type Title :"), m_name},
            {QStringLiteral("lbl_Description"), QStringLiteral("Description :"), m_description},
            {QStringLiteral("lbl_AccountNo"), QStringLiteral("Ass. Account :"), m_account},
            {QStringLiteral("lbl_AccountTitle"), QString(), m_accountTitle}},
           {m_search, m_discontinue});
}

// A discontinued type is neither listed nor navigated.
frame::BrowseCondition frm_PartyTypeInfo::browseWhere() const {
    return {QStringLiteral("Discontinue = 0"), {}};
}

// The base goes first so that the two lines after it have the last word: the search button follows
// the entry state, while the title stays disabled because it is derived from the number and not
// entered.
void frm_PartyTypeInfo::setFieldsEditable(bool editable) {
    MasterForm::setFieldsEditable(editable);
    m_search->setEnabled(editable);
    m_accountTitle->setEnabled(false);
}

QWidget* frm_PartyTypeInfo::entryFocus() const {
    return m_name;
}

// The in-use test is done by partyTypeInUse here, as the table description above lists no usage
// tables. An empty result means there is no refusal.
std::optional<frame::Refusal> frm_PartyTypeInfo::deleteRefusal(qint64 key) {
    return partyTypeInUse(key);
}

// A party's account stands under a group account, so only group accounts are offered.
void frm_PartyTypeInfo::chooseAccount(bool byNumber) {
    if (byNumber)
        frame::SearchAccountNo(1, {}, false, {});
    else
        frame::SearchAccountTitle(1, {}, false, {});
    // Read after the search has returned. An empty result leaves the number already in the box
    // untouched.
    const QString chosen = searchedValue();
    if (!chosen.isEmpty())
        m_account->setText(chosen);
    // setText has by now run the textChanged handler, so the title tested here belongs to the
    // chosen number. After a search by number the focus moves on only if a title was found; after
    // a search by title it moves whenever the New button is enabled.
    if (newButton()->isEnabled() && (!byNumber || !m_accountTitle->text().trimmed().isEmpty()))
        newButton()->setFocus();
}

// F1 opens the search by number only while the account box is enabled and empty, so a number
// already entered is not replaced this way. Returning true consumes the key; everything else goes
// on to the base filter.
bool frm_PartyTypeInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_account && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 && m_account->isEnabled() &&
        m_account->text().isEmpty()) {
        chooseAccount(true);
        return true;
    }
    return MasterForm::eventFilter(watched, event);
}

} // namespace parties
