/*
 * The entry window for parties, each of which is tied to an account in the ledger. Area and sector
 * serve as a filter while browsing: a new area refills the sectors, and either change browses
 * again through browseWhere, which the list shares. In a new entry, the party type chosen leads to
 * a proposed account number, and saving creates, renames or removes the account together with the
 * party's row. m_associate carries the user's consent to use an existing account from
 * answerRefusal into the repeated save, and m_leaving carries an account number across a delete.
 */
#include "parties/frm_PartiesInfo.h"

#include "frame/UrduKeyboard.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/OwnAccounts.h"
#include "parties/core/Geography.h"
#include "parties/core/MasterRules.h"
#include "parties/core/PartyRecords.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>

namespace parties {

using frame::MessageIcon;
using frame::Refusal;

namespace {

// The bindings, written values and showRecord refer to these columns by name, so a column added to
// the form has to be listed here too.
frame::MasterSpec partySpec() {
    frame::MasterSpec m;
    m.table = QStringLiteral("gen_PartiesInfo");
    m.key = QStringLiteral("PartyID");
    m.columns = {QStringLiteral("PartyID"),      QStringLiteral("PartyCode"), QStringLiteral("PartyTitle"),
                 QStringLiteral("PartyTypeID"),  QStringLiteral("AreaID"),    QStringLiteral("SectorID"),
                 QStringLiteral("BusinessType"), QStringLiteral("HireDate"),  QStringLiteral("Address"),
                 QStringLiteral("City"),         QStringLiteral("Country"),   QStringLiteral("NICNO"),
                 QStringLiteral("MobilePhone"),  QStringLiteral("Email"),     QStringLiteral("HomePhone"),
                 QStringLiteral("AccountNo"),    QStringLiteral("ShowIn"),    QStringLiteral("Description"),
                 QStringLiteral("Discontinue")};
    m.list = {{QStringLiteral("Code"), 0, 1, QStringLiteral("PartyID")},
              {QStringLiteral("Code"), 800, 4, QStringLiteral("PartyCode")},
              {QStringLiteral("Party Name"), 3900, 1, QStringLiteral("PartyTitle")}};
    m.scrollRows = 8;
    // AreaID is a required column of the entry, so with an empty area table no party could be
    // completed.
    m.preconditions = {{QStringLiteral("gen_RegionInfo"),
                        QStringLiteral("No Region is Defined. Please First Make At least One Region.")},
                       {QStringLiteral("gen_AreaInfo"),
                        QStringLiteral("No Area is Defined. Please First Make At least One Area.")}};
    m.cancelKeepsRecord = true;
    m.texts = partyTexts();
    m.required = parties::partyRequired();
    return m;
}

// A list without a bound key yields a null of type qint64 and not 0, so a missing choice can't
// pass for a real key.
QVariant listKeyOrNull(const ui::DataCombo* combo) {
    const QVariant key = combo->boundText();
    return key.isNull() ? QVariant(QMetaType::fromType<qint64>()) : QVariant(key.toLongLong());
}

} // namespace

// The object name must agree with the box names given in the refusals, such as txt_Code and
// txt_Title. The form owns the box as its parent.
QLineEdit* frm_PartiesInfo::box(const char* name, int maxLength) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(maxLength);
    return b;
}

// The widgets come first, then the tables that refer to them, then the layout, and the connections
// last, so that nothing done while building reaches the slots.
frm_PartiesInfo::frm_PartiesInfo(QWidget* parent)
    : MasterForm({QStringLiteral("frm_PartiesInfo"), QStringLiteral(" Parties Information"), 0, 9600,
                  frame::FormSpec{}.flags, QStringLiteral("mnuAccReceiveables"),
                  QStringLiteral("img_Desktop1"), QStringLiteral("reportGraphics")},
                 partySpec(), parent) {
    makeNavigationButtons();
    m_area = new ui::DataCombo(this);
    m_area->setObjectName(QStringLiteral("dbc_Area"));
    m_sector = new ui::DataCombo(this);
    m_sector->setObjectName(QStringLiteral("dbc_Sector"));
    m_type = new ui::DataCombo(this);
    m_type->setObjectName(QStringLiteral("dbc_PartyType"));
    m_showIn = new QComboBox(this);
    m_showIn->setObjectName(QStringLiteral("Cbo_ShowIn"));
    // The position in this list is what the ShowIn column stores: BOTH is 0, PURCHASE 1 and SALES
    // 2. Reordering the items or inserting one in between would change the meaning of stored rows,
    // and showRecord limits the value to this range.
    m_showIn->addItems({QStringLiteral("BOTH"), QStringLiteral("PURCHASE"), QStringLiteral("SALES")});
    m_code = box("txt_Code", 8);
    m_account = box("txt_AccountNo", 8);
    m_title = box("txt_Title", 100);
    // Against its object name and its column Address, this box holds the party's name in Urdu, as
    // its label says; the same text goes to the ledger account as well.
    m_urdu = box("txt_Address", 150);
    frame::makeUrduBox(m_urdu);
    m_date = new ui::DatePicker(this);
    m_date->setObjectName(QStringLiteral("dtp_Date"));
    m_date->dateEdit()->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    m_business = new QComboBox(this);
    m_business->setObjectName(QStringLiteral("dbc_Business"));
    // The list only suggests business types, and any other text may be typed without being added
    // to it. It must be made editable before the length is set, because a QComboBox that isn't
    // editable has no line edit.
    m_business->setEditable(true);
    m_business->setInsertPolicy(QComboBox::NoInsert);
    m_business->lineEdit()->setMaxLength(100);
    m_mobile = box("txt_Mobile", 20);
    m_city = box("txt_City", 50);
    m_phone = box("txt_Phone", 20);
    m_country = box("txt_Country", 50);
    m_nic = box("txt_NICNo", 20);
    m_email = box("txt_Email", 30);
    m_notes = box("txt_Notes", 100);
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), this);
    m_discontinue->setObjectName(QStringLiteral("chk_discontinue"));
    // The pattern's Urdu remarks box stays hidden here: the Urdu name and txt_Notes take its place.
    m_remarks = box("txt_Remarks", 100);
    frame::makeUrduBox(m_remarks);
    // The box is neither bound to a column nor written, so no record depends on what it holds.
    m_remarks->setEnabled(false);
    m_remarks->hide();

    // Area and sector have no binding: when chosen, browseWhere admits only parties of that area
    // and sector, so the lists already agree with the record shown. Type, join date and Show In
    // are set by showRecord.
    bindText(m_code, QStringLiteral("PartyCode"), true);
    bindText(m_account, QStringLiteral("AccountNo"), true);
    bindText(m_title, QStringLiteral("PartyTitle"));
    bindText(m_urdu, QStringLiteral("Address"));
    bindComboText(m_business, QStringLiteral("BusinessType"));
    bindText(m_mobile, QStringLiteral("MobilePhone"));
    bindText(m_city, QStringLiteral("City"));
    bindText(m_phone, QStringLiteral("HomePhone"));
    bindText(m_country, QStringLiteral("Country"));
    bindText(m_nic, QStringLiteral("NICNO"));
    bindText(m_email, QStringLiteral("Email"));
    bindText(m_notes, QStringLiteral("Description"));
    bindCheck(m_discontinue, QStringLiteral("Discontinue"));
    addFilter(m_area);

    const QString save = QStringLiteral("Save Validation");
    // Shared by the check for an existing account and by the value written, so both work with the
    // same number. The lambdas below take a copy, since this local is gone once the constructor
    // ends; the box itself is read at each call.
    const auto accountNo = [this] { return db::leadingKey(m_account->text()).value_or(0); };
    // The refusals about the account name dbc_PartyType as their widget and not the account box,
    // because choosing a type is what brings up a number.
    checks = {requiredCheck(QStringLiteral("PartyCode")),
              {[this] { return !stored(m_account).isEmpty(); },
               {QStringLiteral(" Please Enter The Party Account "), save, MessageIcon::Information,
                QStringLiteral("dbc_PartyType")}},
              requiredCheck(QStringLiteral("PartyTitle")),
              requiredCheck(QStringLiteral("AreaID")),
              requiredCheck(QStringLiteral("SectorID")),
              requiredCheck(QStringLiteral("PartyTypeID")),
              {[this, accountNo] {
                   // The ledger is asked only for a new party whose user hasn't agreed to share an
                   // account. An edit passes at once, and so does a save repeated after
                   // answerRefusal has set m_associate. A new entry with a number already in the
                   // ledger fails here.
                   return mode() != frame::RecordMode::New || m_associate ||
                          !ledger::AccountExists(accountNo());
               },
               {QStringLiteral("Current Account No. is Already Available In Accounts..."),
                {},
                MessageIcon::Critical,
                QStringLiteral("dbc_PartyType")}}};
    const QString repeated = QStringLiteral("Repetation Discouraged");
    // The title has two entries that differ in how the box is read and in their last two flags, so
    // they cover separate cases and can't be merged into one.
    duplicates = {{QStringLiteral("PartyCode"),
                   [this] { return QVariant(db::leadingKey(m_code->text()).value_or(0)); },
                   false,
                   {QStringLiteral("Party Code Already Exists"), repeated, MessageIcon::Information,
                    QStringLiteral("txt_Code")},
                   true,
                   false},
                  {QStringLiteral("PartyTitle"),
                   [this] { return QVariant(stored(m_title, true)); },
                   true,
                   {QStringLiteral("Party Name Already Exists"), repeated, MessageIcon::Information,
                    QStringLiteral("txt_Title")},
                   true,
                   false},
                  {QStringLiteral("PartyTitle"),
                   [this] { return QVariant(stored(m_title)); },
                   true,
                   {QStringLiteral("Party Name Already Exists "), repeated, MessageIcon::Information,
                    QStringLiteral("txt_Title")},
                   false,
                   true}};

    // AccountNo has the two flags that restrict it to the insert, so an update leaves the party's
    // account number alone; writeWithin then finds the account through the stored number.
    // PartyCode has no such flags.
    values = {
        {QStringLiteral("PartyCode"),
         [this] { return QVariant(db::leadingKey(m_code->text()).value_or(0)); }},
        {QStringLiteral("AreaID"), [this] { return listKeyOrNull(m_area); }},
        {QStringLiteral("SectorID"), [this] { return listKeyOrNull(m_sector); }},
        {QStringLiteral("PartyTypeID"), [this] { return listKeyOrNull(m_type); }},
        {QStringLiteral("BusinessType"), [this] { return QVariant(m_business->currentText().trimmed()); }},
        {QStringLiteral("HireDate"),
         [this] {
             // The join date is written as a plain date without a time, and as a null of type
             // QDate when the picker is unticked.
             return m_date->isChecked() ? QVariant(m_date->date()) : QVariant(QMetaType::fromType<QDate>());
         }},
        {QStringLiteral("Discontinue"), [this] { return QVariant(m_discontinue->isChecked() ? 1 : 0); }},
        {QStringLiteral("Description"), [this] { return QVariant(stored(m_notes, true)); }},
        {QStringLiteral("ShowIn"),
         [this] { return QVariant(m_showIn->currentIndex() < 0 ? 0 : m_showIn->currentIndex()); }},
        {QStringLiteral("AccountNo"), [accountNo] { return QVariant(accountNo()); }, true, false}};
    // The remaining text columns are copied straight from their boxes, including the Urdu name
    // into Address.
    writeText(QStringLiteral("PartyTitle"), m_title);
    writeText(QStringLiteral("Address"), m_urdu);
    writeText(QStringLiteral("City"), m_city);
    writeText(QStringLiteral("Country"), m_country);
    writeText(QStringLiteral("NICNO"), m_nic);
    writeText(QStringLiteral("MobilePhone"), m_mobile);
    writeText(QStringLiteral("Email"), m_email);
    writeText(QStringLiteral("HomePhone"), m_phone);

    // The party is recognised by this title and not by a key, so the text here has to match the
    // stored one. The first refusal is for editing, the second for deleting.
    protectTitle(m_title, QStringLiteral("NET CASH SALE"),
                 {QStringLiteral("Can Not Edit the NET CASH SALE PARTY."),
                  QStringLiteral("Edit Validation"),
                  MessageIcon::Information,
                  {}},
                 {QStringLiteral("Can Not Deltete the NET CASH SALE PARTY."),
                  QStringLiteral("Delete Validation"),
                  MessageIcon::Information,
                  {}});
    // The Discontinue box and the hidden remarks box are passed apart from the labelled rows.
    layOut(QStringLiteral("PartiesInformation"),
           {{QStringLiteral("lbl_Area"), QStringLiteral("Area Title :"), m_area},
            {QStringLiteral("lbl_Sector"), QStringLiteral("Sector Title :"), m_sector},
            {QStringLiteral("lbl_PartyType"), QStringLiteral("Party Type :"), m_type},
            {QStringLiteral("lbl_ShowIn"), QStringLiteral("Show In :"), m_showIn},
            {QStringLiteral("lbl_Code"), QStringLiteral("Party Code*"), m_code},
            {QStringLiteral("lbl_AccountNo"), QStringLiteral("A/c No :"), m_account},
            {QStringLiteral("lbl_Title"), QStringLiteral("Party Name*"), m_title},
            {QStringLiteral("lbl_Address"), QStringLiteral("Name In Urdu :"), m_urdu},
            {QStringLiteral("lbl_Date"), QStringLiteral("Join Date :"), m_date},
            {QStringLiteral("lbl_Business"), QStringLiteral("Business :"), m_business},
            {QStringLiteral("lbl_Mobile"), QStringLiteral("Mobile No :"), m_mobile},
            {QStringLiteral("lbl_City"), QStringLiteral("Ci&ty :"), m_city},
            {QStringLiteral("lbl_Phone"), QStringLiteral("Home Phone :"), m_phone},
            {QStringLiteral("lbl_Country"), QStringLiteral("Country :"), m_country},
            {QStringLiteral("lbl_NICNo"), QStringLiteral("NIC No :"), m_nic},
            {QStringLiteral("lbl_Email"), QStringLiteral("Email Add :"), m_email},
            {QStringLiteral("lbl_Notes"), QStringLiteral("Remarks :"), m_notes}},
           {m_discontinue, m_remarks}, false,
           {QStringLiteral("FrameDataFields"), QStringLiteral("Frame3"), QStringLiteral("FrameBrowse")});

    // The sectors are reloaded only once the window is active, in Browse, and when the text
    // matches a row of the list; a half-typed area name leaves them alone. loadFilters does the
    // first load itself.
    connect(m_area, &QComboBox::currentIndexChanged, this, [this] {
        if (activated() && mode() == frame::RecordMode::Browse && m_area->matchedWithList())
            PopulateSector();
    });
    // In an entry the sector is a value of the record being typed, so a change there must not
    // browse away from it.
    connect(m_sector, &QComboBox::currentIndexChanged, this, [this] {
        if (activated() && mode() == frame::RecordMode::Browse)
            filterChanged();
    });
    // A type the user chooses in a new entry proposes the account, however it is chosen: picked,
    // typed, or the shown one kept with a key in the list (eventFilter); the window's own choices
    // don't.
    connect(m_type, &QComboBox::activated, this, [this] { proposeAccount(); });
    // The text also changes when the program selects a row. Focus tells the two apart: without it
    // the change isn't taken as the user's.
    connect(m_type, &QComboBox::editTextChanged, this, [this] {
        if (m_type->hasFocus())
            proposeAccount();
    });
    // Without this the eventFilter below would not receive the list's own key and mouse events.
    m_type->installEventFilter(this);
}

// Covers the user who accepts the type already shown: its text and row don't change, so neither
// connection of the constructor fires. A mouse press counts only when the list already has the
// focus, so the click that first enters it proposes nothing.
bool frm_PartiesInfo::eventFilter(QObject* watched, QEvent* event) {
    // Before the key's own work, so that Enter moves on with the number proposed.
    if (watched == m_type && (event->type() == QEvent::KeyPress ||
                              (event->type() == QEvent::MouseButtonPress && m_type->hasFocus())))
        proposeAccount();
    // The event is passed on in every case; proposing a number never swallows a key or a click.
    return MasterForm::eventFilter(watched, event);
}

// Loads the sectors of the chosen area and selects the first one.
void frm_PartiesInfo::PopulateSector() {
    const db::Recordset sectors = activeSectors(m_area->boundText());
    // Filling the list and choosing a row would each be able to set off the sector's slot. With
    // the signals held back, the single filterChanged at the end does the browsing once, when the
    // list is complete.
    const QSignalBlocker blocker(m_sector);
    if (sectors.isEmpty()) {
        m_sector->clearRows();
        m_sector->setEditText(QString());
    } else {
        m_sector->setRows(sectors, QStringLiteral("SectorTitle"), QStringLiteral("SectorID"));
        m_sector->setBoundText(sectors.at(0, QStringLiteral("SectorID")));
    }
    // While the window is still opening, loadFilters browses by itself after all lists are filled,
    // so no browse is started here.
    if (activated())
        filterChanged();
}

// The order counts: the sectors are read for the chosen area, so the areas come before them, and
// the browse comes last because browseWhere reads both lists. The result is true after this form
// has done its own first browse.
bool frm_PartiesInfo::loadFilters() {
    const db::Recordset types = activePartyTypes();
    {
        // Selecting the first type is the window's doing and not the user's, so it must not lead
        // to a proposed account.
        const QSignalBlocker blocker(m_type);
        m_type->setRows(types, QStringLiteral("PartyTypeTitle"), QStringLiteral("PartyTypeID"));
        if (!types.isEmpty())
            m_type->setBoundText(types.at(0, QStringLiteral("PartyTypeID")));
    }
    const db::Recordset areas = activeAreas(QVariant());
    {
        // Held back so that the area's slot can't load the sectors as well; PopulateSector is
        // called once below.
        const QSignalBlocker blocker(m_area);
        m_area->setRows(areas, QStringLiteral("AreaTitle"), QStringLiteral("AreaID"));
        if (!areas.isEmpty())
            m_area->setBoundText(areas.at(0, QStringLiteral("AreaID")));
    }
    PopulateSector();
    const db::Recordset business = businessTypes();
    for (int r = 0; r < business.recordCount(); ++r)
        m_business->addItem(business.at(r, QStringLiteral("BusinessType")).toString());
    // A QComboBox makes its first added item the current one, so the text is emptied again to
    // avoid suggesting a business type nobody chose.
    m_business->setEditText(QString());
    browse(frame::kNavNewest);
    return true;
}

// Builds the condition and its values side by side, so the nth placeholder belongs to the nth
// value. Area 3 and sector 12 give "0=0 AND AreaID = ? AND SectorID = ?" with 3 and 12. A list
// without a key adds nothing.
frame::BrowseCondition frm_PartiesInfo::browseWhere() const {
    // An always true first test keeps the text a valid condition when neither list has a key, so
    // callers can put AND in front of it without checking.
    QStringList tests{QStringLiteral("0=0")};
    QVariantList params;
    if (const QVariant area = m_area->boundText(); !area.isNull()) {
        tests << QStringLiteral("AreaID = ?");
        params << area.toLongLong();
    }
    if (const QVariant sector = m_sector->boundText(); !sector.isNull()) {
        tests << QStringLiteral("SectorID = ?");
        params << sector.toLongLong();
    }
    return {tests.join(QStringLiteral(" AND ")), params};
}

// The active parties of the filter by name; the navigator also steps through the discontinued ones.
frame::ListQuery frm_PartiesInfo::listQuery() const {
    // Using the navigator's own condition keeps list and navigation within the same area and
    // sector. Its values must travel with its text, which holds their placeholders.
    const frame::BrowseCondition where = browseWhere();
    return {QStringLiteral(
                "SELECT PartyID, PartyCode, PartyTitle FROM gen_PartiesInfo WHERE Discontinue = 0 AND ") +
                where.Text + QStringLiteral(" ORDER BY PartyTitle"),
            where.Values};
}

// An edit starts at the name. A new entry starts at the sector, which setFieldsEditable leaves
// enabled in both states.
QWidget* frm_PartiesInfo::entryFocus() const {
    return mode() == frame::RecordMode::Edit ? static_cast<QWidget*>(m_title) : m_sector;
}

// Consent to share an account holds for one entry, so it is withdrawn whenever one opens. The code
// is proposed for a new party only, from the sector selected at this moment and the setting that
// says whether codes go by sector.
void frm_PartiesInfo::entryOpened(frame::RecordMode mode) {
    m_associate = false;
    if (mode == frame::RecordMode::New)
        m_code->setText(
            QString::number(nextPartyCode(frame::AppSettings.UsePartyCodeSectorBase, m_sector->boundText())));
}

// Reached from two signals and the event filter, possibly several times for one choice, so it must
// bear repetition: each call simply replaces the number in the box. Outside a new entry it does
// nothing, which protects the number of a stored party.
void frm_PartiesInfo::proposeAccount() {
    if (mode() != frame::RecordMode::New)
        return;
    // No number stays proposed for a type the list no longer shows.
    if (m_type->boundText().isNull()) {
        m_account->clear();
        return;
    }
    try {
        const db::AccountNo next = ledger::GetNextPartyAccountNo(m_type->boundText().toInt());
        // A result of 0 or below leaves the box empty, and the check for a missing account then
        // stops the save.
        m_account->setText(next > 0 ? QString::number(next) : QString());
        // The consent was given for the earlier number and doesn't carry over to this one.
        m_associate = false;
    } catch (const db::DbError& e) {
        // The error is handled here because an exception must not escape into Qt's event handling.
        // If the lookup itself fails, the box keeps the number it had.
        reportDbError(QStringLiteral("The Record could not be Read."), e);
    }
}

// The base clears first, so that the starting values set here remain.
void frm_PartiesInfo::clearFields() {
    MasterForm::clearFields();
    m_showIn->setCurrentIndex(0);
    m_date->setChecked(true);
    // The application's working date goes before the computer's clock, which is used only when no
    // valid working date is set.
    m_date->setDate(frame::AppSettings.WorkingDate.isValid() ? frame::AppSettings.WorkingDate
                                                             : QDate::currentDate());
    m_mobile->setText(QStringLiteral("0300"));
    m_city->setText(QString::fromLatin1(kDefaultCity));
    m_phone->setText(QStringLiteral("061"));
    m_country->setText(QStringLiteral("Pakistan"));
    m_nic->setText(QStringLiteral("36302"));
    m_email->setText(QString::fromLatin1(kDefaultEmailSuffix));
}

// The base fills the bound widgets; type, join date and Show In are taken from the current row
// here.
void frm_PartiesInfo::showRecord() {
    MasterForm::showRecord();
    const db::Recordset& row = navigation().Records;
    {
        // Showing a record selects its type by program, which must not look like a choice of the
        // user.
        const QSignalBlocker blocker(m_type);
        m_type->setBoundText(row.value(QStringLiteral("PartyTypeID")));
    }
    const QVariant hired = row.value(QStringLiteral("HireDate"));
    if (!hired.isNull())
        m_date->setDate(hired.toDate());
    // A null reads as 0 and shows BOTH, and a stored 5 would be limited to 2, so the index always
    // points to one of the three items.
    m_showIn->setCurrentIndex(qBound(0, row.value(QStringLiteral("ShowIn")).toInt(), 2));
}

// The sector stays open in both states, as a filter in Browse and as a field in an entry. It is
// set after the base so that the base can't close it again.
void frm_PartiesInfo::setFieldsEditable(bool editable) {
    MasterForm::setFieldsEditable(editable);
    m_sector->setEnabled(true);
    m_type->setEnabled(editable);
    m_showIn->setEnabled(editable);
    m_date->setEnabled(editable);
}

// The title is read from the box, so the key has to belong to the party on display.
std::optional<Refusal> frm_PartiesInfo::deleteRefusal(qint64 key) {
    return partyDeleteRefusal(key, m_title->text());
}

// The party's name becomes its account's title, which no other account may hold.
std::optional<Refusal> frm_PartiesInfo::entryRefusal(frame::RecordMode mode) {
    // A new party is tested with the same set of values that the insert later hands to
    // createPartyAccount. For an edit the stored account number is passed along, so that the
    // party's own account doesn't count as a clash with its title.
    if (mode == frame::RecordMode::New)
        return newPartyAccountRefusal(newAccount());
    return ledger::AccountTitleRefusal(stored(m_title), storedPartyAccount(navigation().CurrentKey), true,
                                       QStringLiteral("txt_Title"));
}

// Built afresh from the widgets at each call, so a save repeated after answerRefusal carries the
// new m_associate. The values are given by position and must follow the field order of
// PartyAccount. An empty account box gives the number 0.
PartyAccount frm_PartiesInfo::newAccount() const {
    return {db::leadingKey(m_account->text()).value_or(0),
            m_type->boundText().toInt(),
            stored(m_title, true),
            stored(m_urdu, true),
            frame::AppSettings.SessionID,
            m_associate};
}

// Supplies the ledger's share of each write as a pair of steps, the first before the party's row
// is touched and the second after it. A step that returns a refusal objects to the write; nullopt
// lets it go on.
frame::WithinWrite frm_PartiesInfo::writeWithin(frame::MasterWrite write) {
    switch (write) {
    case frame::MasterWrite::Insert:
        return {{}, [this](qint64) { return createPartyAccount(newAccount()); }};
    case frame::MasterWrite::Update:
        return {{}, [this](qint64 key) -> std::optional<Refusal> {
                    // The number is looked up by key and not taken from the account box, so the
                    // account renamed is the one the stored party really has.
                    const db::AccountNo own = storedPartyAccount(key);
                    if (auto refused = partyAccountTextRefusal(stored(m_title), stored(m_urdu, true)))
                        return refused;
                    // entryRefusal has already made this test, but another workstation may have
                    // taken the title since then. The rename comes last, after both tests have
                    // passed.
                    if (auto clash = ledger::AccountTitleRefusal(stored(m_title), own, true,
                                                                 QStringLiteral("txt_Title")))
                        return clash;
                    ledger::RenameOwnAccount(own, stored(m_title), stored(m_urdu, true));
                    return std::nullopt;
                }};
    case frame::MasterWrite::Delete:
        // The account number is stored in the party's row, so it has to be read before that row is
        // deleted. m_leaving keeps it for the second step, which removes the account once the
        // party no longer refers to it.
        return {[this](qint64 key) -> std::optional<Refusal> {
                    m_leaving = storedPartyAccount(key);
                    return std::nullopt;
                },
                [this](qint64) -> std::optional<Refusal> {
                    ledger::RemoveOwnAccount(m_leaving);
                    return std::nullopt;
                }};
    }
    return {};
}

// The number was taken by another workstation after the check: the user decides, and the save is
// tried again with that answer.
frame::RefusalAnswer frm_PartiesInfo::answerRefusal(const Refusal& refused) {
    // The refusal is recognised by its message text, so createPartyAccount's refusal and this
    // comparison depend on the same constant. Others are left to be shown in the usual way.
    if (refused.message != kAccountTaken)
        return frame::RefusalAnswer::Show;
    // After a No the answer is Quiet, since the user has just seen the question and needs no
    // second message.
    if (ui::MsgBox(kAccountTaken, ui::MsgButtons::YesNo, ui::MsgIcon::Question, {}, ui::MsgDefault::First) !=
        ui::MsgResult::Yes)
        return frame::RefusalAnswer::Quiet;
    // Set before the retry is asked for, because the repeated save reads the flag both in the
    // account check and through newAccount.
    m_associate = true;
    return frame::RefusalAnswer::Retry;
}

} // namespace parties
