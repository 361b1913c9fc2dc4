// Master records, accounts, the company profile and the settings against a second workstation that
// changes or deletes the row one has read: the stale save or delete is refused inside the write with
// the documents' message, nothing of it is written, and the row, read again, takes the next writes.
#include "app/tests/DocumentEntries.h"
#include "config/core/AppConfigStore.h"
#include "config/core/CompanyStore.h"
#include "frame/core/FormRegistry.h"
#include "frame/core/MasterRecords.h"
#include "frame/core/Refusal.h"
#include "frame/forms/RecordForm.h"
#include "ledger/core/AccountRecords.h"
#include "ledger/core/OpeningBalances.h"
#include "ledger/core/Sessions.h"
#include "platform/appsystem/Users.h"
#include "platform/db/Db.h"
#include "schema/Procedures.h"
#include "stock/core/StockOpenings.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Rights.h"
#include "tests/support/SecondConnection.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using apptest::control;
using apptest::press;
using apptest::str;
using apptest::typeInto;

namespace {

// A kind of row as its core writes it.
struct Kind {
    // Must run before update, remove, changes and stored, since each of them is given the key it
    // returns.
    std::function<qint64()> seed; // a row of the kind; its key
    // The answer has three outcomes: neither field set when the write went through, `lost` when
    // the row is no longer as `seen` says, `refused` for other grounds. An empty `seen` stands for
    // a write made without having read a count.
    std::function<frame::WriteAnswer(qint64 key, const QString& text, std::optional<qint64> seen)> update;
    std::function<frame::WriteAnswer(qint64 key, std::optional<qint64> seen)> remove; // empty: none
    QString table;
    QString keyColumn;
    // Left unset by the stock opening and overruled by readText in the kinds whose text is kept as
    // an amount or as rights letters.
    QString textColumn;
    // Where the kind's row is read otherwise than by its ChangeCount and text column.
    std::function<std::optional<qint64>(qint64 key)> readCount{};
    std::function<QString(qint64 key)> readText{};
    // What a stale write must answer once the other workstation has deleted the row; the users and
    // groups replace it with their own sentence.
    QString gone = str("The Record has been Deleted by another user meanwhile.");

    // The row's change count as a window reads it with the row; nothing when there is no row.
    std::optional<qint64> changes(qint64 key) const {
        // For the stock openings this is not a plain read: each call stores another snapshot, so
        // calling changes() twice gives two different numbers.
        if (readCount)
            return readCount(key);
        // Table and column names can't be bound as parameters and are put into the text from this
        // file's constants; the key is bound.
        const QVariant v =
            db::scalar(str("SELECT ChangeCount FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key});
        // The empty optional is how the tests recognise a deleted row, so a count of 0 must stay
        // distinct from it.
        return v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
    }
    QString stored(qint64 key) const {
        if (readText)
            return readText(key);
        return db::scalar(str("SELECT %1 FROM %2 WHERE %3 = ?").arg(textColumn, table, keyColumn), {key})
            .toString();
    }
};

// Turns the stores' optional refusal into a WriteAnswer. Without a refusal both fields stay empty,
// which written() takes as success, and with one it is reported as lost, not as refused.
frame::WriteAnswer lostIf(std::optional<frame::Refusal> refusal) {
    frame::WriteAnswer answer;
    answer.lost = std::move(refusal);
    return answer;
}

// A master table written through the master records' core; `insert` makes a row.
Kind master(const char* table, const char* key, const char* column, const char* insert) {
    // The lambdas below take this by copy, because they run long after master() has returned.
    const frame::MasterTable t{str(table), str(key), QString(), 0, {}};
    Kind kind;
    kind.table = str(table);
    kind.keyColumn = str(key);
    kind.textColumn = str(column);
    // Only the pointer is captured, so `insert`, like `column` below, has to be a string literal
    // or something else that outlives the Kind. The statement must end in RETURNING with the key
    // column.
    kind.seed = [insert] { return db::insertReturningId(str(insert)); };
    // Writes the one text column, so the row's other columns keep what the seed gave them, and
    // hands `seen` on unchanged for the core to compare.
    kind.update = [t, column](qint64 k, const QString& text, std::optional<qint64> seen) {
        return frame::updateMaster(t, k, {{str(column), text}}, {}, {}, seen);
    };
    kind.remove = [t](qint64 k, std::optional<qint64> seen) {
        return frame::deleteMaster(t, k, {}, false, {}, seen);
    };
    return kind;
}

// The key is the detail account 990001 under the general account 990000. opening() builds on this
// kind and the chart tests use both numbers, so changing them here changes those tests too.
Kind account() {
    Kind kind;
    kind.table = str("Accounts");
    kind.keyColumn = str("AccountNo");
    kind.textColumn = str("AccountTitle");
    kind.seed = [] {
        // The parent goes in first, so that 990001 names an account that is already there. Each
        // title comes from the number, as in "Account 990001".
        for (const auto& [number, nature, parent] :
             {std::tuple{990000, "General", 0}, std::tuple{990001, "Detail", 990000}})
            db::exec(str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, "
                         "ParentAccount, AccountLevel) VALUES (?, ?, 'ASSESTS', ?, ?, 2)"),
                     {number, str("Account %1").arg(number), str(nature), parent});
        // Its opening, as a saved account has one.
        db::exec(str("INSERT INTO SessionInfo (SessionID, SessionTitle) VALUES (1, 'Session 1')"));
        // opening() has no seed of its own and updates exactly this row of session 1; without it
        // there would be no change count to read for the openings.
        db::exec(str("INSERT INTO SessionBalances (SessionID, AccountNo) VALUES (1, 990001)"));
        return qint64{990001};
    };
    // An AccountEntry carries the whole account, so type, nature and parent repeat what the seed
    // wrote and only the title differs from one write to the next.
    kind.update = [](qint64 k, const QString& text, std::optional<qint64> seen) {
        const ledger::AccountEntry entry{
            QString::number(k), text, str("ASSESTS"), str("Detail"), 990000, false, {}};
        const ledger::AccountResult result =
            ledger::UpdateAccount(entry, k, ledger::AccountShape::Flat, seen);
        // The ledger reports both outcomes through one `refusal` field. `lost` is tested first,
        // since a lost row handled by the second branch would come out as an ordinary refusal and
        // fail the tests.
        frame::WriteAnswer answer;
        if (result.lost)
            answer.lost = result.refusal;
        else if (!result)
            answer.refused = result.refusal;
        return answer;
    };
    // Passes no AccountDeleteCheck, so this is the bare delete with its count;
    // chartDeleteChecksRunInsideTheDelete calls the ledger itself to hand one over.
    kind.remove = [](qint64 k, std::optional<qint64> seen) { return ledger::DeleteAccountRows(k, seen); };
    return kind;
}

Kind companyProfile() {
    Kind kind;
    kind.table = str("CompanyInfo");
    kind.keyColumn = str("CompanyInfoID");
    kind.textColumn = str("CompanyName");
    const auto profile = [](const QString& name) {
        return config::CompanyProfile{name, str("Grain Market, Okara"), str(""), str(""), str("")};
    };
    // Saves with no count, as a window does that found no profile. The key is fixed at 1 because
    // the table holds one row, and changes() and stored() look it up under that number.
    kind.seed = [profile] {
        config::saveCompanyProfile(profile(str("Munaro Traders")), std::nullopt);
        return qint64{1};
    };
    kind.update = [profile](qint64, const QString& text, std::optional<qint64> seen) {
        return lostIf(config::saveCompanyProfile(profile(text), seen));
    };
    // `remove` stays empty, which keeps the delete cases for this kind out of the data table.
    return kind;
}

Kind settings() {
    Kind kind;
    kind.table = str("gen_AppConfig");
    kind.keyColumn = str("AppConfigID");
    kind.textColumn = str("BackUpAlias");
    // Works whether or not the book already has a settings row: an existing one is saved again
    // with its own count, a missing one is added from defaults with no count.
    kind.seed = [] {
        const auto row = config::loadAppConfig();
        config::saveAppConfig(row.value_or(config::AppConfigRow{}),
                              row ? std::optional<qint64>(row->changeCount) : std::nullopt);
        return qint64{1};
    };
    // The row is loaded afresh so that the other settings keep their values, but the count handed
    // over is the caller's `seen`, not the one just loaded. Otherwise a stale write would pass as
    // a current one.
    kind.update = [](qint64, const QString& text, std::optional<qint64> seen) {
        config::AppConfigRow row = config::loadAppConfig().value_or(config::AppConfigRow{});
        row.backUpAlias = text;
        return lostIf(config::saveAppConfig(row, seen));
    };
    return kind;
}

// The texts the kinds that hold amounts or rights letters write, each as a figure and back.
const QStringList kTexts{str("WorkstationTwo"), str("WindowOne"), str("WindowOneAgain")};
// The place in kTexts plus one: "WorkstationTwo" is 1, "WindowOne" 2, "WindowOneAgain" 3. An
// unlisted text is not found (-1) and gives 0, which is kept free to mean no known text.
int figureOf(const QString& text) {
    return int(kTexts.indexOf(text)) + 1;
}
// The way back: 2 becomes index 1, "WindowOne". A figure of 0, or one past the list, is out of
// range, and value() then gives an empty string, which matches none of the texts.
QString textOf(const QVariant& figure) {
    return kTexts.value(figure.toInt() - 1);
}

// An account's opening in session 1, written from the openings grid or the one-account window.
Kind opening(bool grid) {
    // Takes over the account's seed and key column and changes only the table, so changes() reads
    // the count of the SessionBalances row, not that of the account. The lookup is by account
    // number alone, which is enough while the seed makes one session.
    Kind kind = account();
    kind.table = str("SessionBalances");
    // The two writers below give the amount with opposite signs, so the sign is dropped before the
    // figure is turned back into its text.
    kind.readText = [](qint64 k) {
        return textOf(db::Currency::fromVariant(
                          db::scalar(str("SELECT OpeningBal FROM SessionBalances WHERE AccountNo = ?"), {k}))
                          .abs()
                          .toDouble());
    };
    kind.update = [grid](qint64 k, const QString& text, std::optional<qint64> seen) {
        // Ten thousand units make one whole amount: "WindowOne" is figure 2, written as 20000
        // units and read back as 2.
        const db::Currency amount = db::Currency::fromUnits(figureOf(text) * 10000);
        // The grid writes a list of lines, each with its own count, while the one-account window
        // passes a single count beside the amount. Both have to refuse alike.
        return grid ? ledger::updateSessionOpenings(1, {{k, {}, amount, seen}})
                    : ledger::updateAccountOpening(1, k, -amount, seen);
    };
    // Clears what account() set: that delete would remove the account, not its opening. Being
    // empty, it also leaves this kind with the update case alone.
    kind.remove = {};
    return kind;
}

// The user and group functions answer by throwing where the other cores return a WriteAnswer. This
// sorts the exception into `lost` or `refused`; work that ends without one gives an empty answer,
// a success. Exceptions of other types pass through.
frame::WriteAnswer answerOf(const std::function<void()>& work) {
    frame::WriteAnswer answer;
    try {
        work();
    } catch (const appsystem::Refusal& e) {
        (e.lost() ? answer.lost : answer.refused) = frame::Refusal{e.message(), {}, {}, {}};
    }
    return answer;
}

// Two rights letters, the user's or group's: each text its pair.
QString lettersOf(const QString& text) {
    // "WorkstationTwo" gives QN, "WindowOne" NQ and "WindowOneAgain" QQ. The three differ from
    // each other and from the NN a group is seeded with, so each write can be told from the one
    // before. An unlisted text gives an empty string.
    return QStringList{str("QN"), str("NQ"), str("QQ")}.value(figureOf(text) - 1);
}

// A user (not an administrator) of a book with two rights objects; `rights`: the update writes its
// rights letters, else its name.
Kind user(bool rights) {
    Kind kind;
    kind.table = str("LoginInfo");
    kind.keyColumn = str("LoginID");
    kind.textColumn = str("LoginName");
    kind.gone = str("This user no longer exists.");
    // The two rights objects are there before the user is saved, so that the letters have a pair
    // to stand for. Employee 77 is the handle by which the reads and updates below find the user
    // again.
    kind.seed = [] {
        appsystem::syncRightsObjects({{str("mnuA"), str("A")}, {str("mnuB"), str("B")}});
        db::exec(str("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (77, 'Saleem')"));
        appsystem::UserRecord u;
        u.loginName = str("Saleem");
        u.employeeCode = 77;
        return qint64{appsystem::saveUser(u, str("pw"), str("pw"))};
    };
    if (rights)
        kind.readText = [](qint64 k) {
            // Compares the first two letters with the pairs of lettersOf: NQ is index 1, figure 2,
            // "WindowOne". A pair not in the list gives index -1, figure 0 and so an empty text.
            const appsystem::UserRecord u = appsystem::userByEmployeeCode(77);
            return u.loginId == k
                       ? textOf(QStringList{str("QN"), str("NQ"), str("QQ")}.indexOf(u.letters.left(2)) + 1)
                       : QString();
        };
    kind.update = [rights](qint64 k, const QString& text, std::optional<qint64> seen) {
        return answerOf([&] {
            // Loads the user as it stands now, so that the field not under test keeps its value;
            // what makes the write stale is the count set further down.
            appsystem::UserRecord u = appsystem::userByEmployeeCode(77);
            if (u.loginId == 0) // removed: the window still shows it
                u = {int(k), str("Saleem"), 77, {}, {}, 0, false, false, 0};
            (rights ? u.letters : u.loginName) = rights ? lettersOf(text) : text;
            // Replaces the count that came with the fresh load. Left as loaded, it would be the
            // row's current one and the stale save would go through.
            u.changeCount = seen.value_or(0);
            appsystem::saveUser(u, {}, {});
        });
    };
    // deleteUser takes a plain number, so a missing count is passed as 0.
    kind.remove = [](qint64 k, std::optional<qint64> seen) {
        return answerOf([&] { appsystem::deleteUser(int(k), seen.value_or(0)); });
    };
    return kind;
}

Kind group(bool rights) {
    Kind kind;
    kind.table = str("sec_Groups");
    kind.keyColumn = str("GroupID");
    kind.textColumn = str("GroupName");
    kind.gone = str("This group no longer exists.");
    // Id 0 marks a group not yet stored, and the save returns the key it was given.
    kind.seed = [] {
        appsystem::syncRightsObjects({{str("mnuA"), str("A")}, {str("mnuB"), str("B")}});
        return qint64{appsystem::saveGroup({0, str("Tellers"), str("NN")})};
    };
    // Searches the list of groups, as a window would fill itself from it. A group that is gone
    // comes back as a default record, which the update below recognises by its id of 0.
    const auto shown = [](qint64 k) {
        for (const appsystem::GroupRecord& g : appsystem::groups())
            if (g.groupId == k)
                return g;
        return appsystem::GroupRecord{};
    };
    // Only the rights variant needs its own reading; for the name, stored() goes to GroupName
    // directly.
    if (rights)
        kind.readText = [shown](qint64 k) {
            return textOf(QStringList{str("QN"), str("NQ"), str("QQ")}.indexOf(shown(k).letters.left(2)) + 1);
        };
    kind.update = [rights, shown](qint64 k, const QString& text, std::optional<qint64> seen) {
        return answerOf([&] {
            appsystem::GroupRecord g = shown(k);
            if (g.groupId == 0) // removed: the window still shows it
                g = {int(k), str("Tellers"), str("NN"), 0};
            (rights ? g.letters : g.name) = rights ? lettersOf(text) : text;
            // As with the user, the caller's count takes the place of the one just loaded, so that
            // an old `seen` stays old.
            g.changeCount = seen.value_or(0);
            appsystem::saveGroup(g);
        });
    };
    kind.remove = [](qint64 k, std::optional<qint64> seen) {
        return answerOf([&] { appsystem::deleteGroup(int(k), seen.value_or(0)); });
    };
    return kind;
}

// A product's stock opening in the current session. The window holds the openings as it read them,
// which stand in for a count here: each read is kept, its place the "count".
Kind stockOpening() {
    Kind kind;
    kind.table = str("StockBalances");
    kind.keyColumn = str("ProductID");
    // Shared, because a Kind is copied into the test data and out again, and its std::function
    // members are copied with it. Every copy has to add to and read from the same list for a
    // "count" to find its snapshot.
    auto reads = std::make_shared<QList<QList<QStringList>>>();
    // The session and the product must exist before the balance rows are made for session 1, since
    // the reads and writes below look for this product's row there.
    kind.seed = [] {
        db::exec(str(
            "INSERT INTO SessionInfo (SessionID, SessionTitle, CurrentSession) VALUES (1, 'Session 1', 1)"));
        const qint64 product =
            db::insertReturningId(str("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle) VALUES (77, "
                                      "'Rice') RETURNING ProductID"));
        schema::sp_InsertIntoStockBalances(1);
        testsupport::rights::addObject(1, str("mnuInvStockOpening"));
        testsupport::rights::addLogin(0, testsupport::rights::stored(str("Q")));
        return product;
    };
    // The first read is kept at index 0 and returned as 0, the other workstation's read becomes 1,
    // and so on. It gives a number even where a row is missing, so it can't show a deletion; the
    // kind has no delete that would need it.
    kind.readCount = [reads](qint64) {
        reads->append(stock::LoadOpeningLines(1));
        return std::optional<qint64>(reads->size() - 1);
    };
    kind.readText = [](qint64 k) {
        return textOf(db::scalar(str("SELECT OpeningBal FROM StockBalances WHERE ProductID = ?"), {k}));
    };
    // The figure goes into the line as text, "WindowOne" as "2". `seen` picks the snapshot handed
    // over as what the window read: with 0 it is the openings from before the other workstation's
    // write, which no longer match the table.
    kind.update = [reads](qint64 k, const QString& text, std::optional<qint64> seen) {
        const QStringList line{QString::number(k), str("77"), str("Rice"), QString::number(figureOf(text)),
                               str("0"),           str("In")};
        return stock::UpdateStockOpening(1, {line}, reads->value(seen.value_or(0)), 0);
    };
    return kind;
}

Kind session() {
    Kind kind;
    kind.table = str("SessionInfo");
    kind.keyColumn = str("SessionID");
    kind.textColumn = str("SessionTitle");
    kind.seed = [] {
        return db::insertReturningId(
            str("INSERT INTO SessionInfo (SessionTitle, CurrentSession) VALUES ('Session "
                "1', 1) RETURNING SessionID"));
    };
    // The dates are the same in each write, so the title alone tells whose write is stored.
    kind.update = [](qint64 k, const QString& text, std::optional<qint64> seen) {
        return ledger::UpdateSession(int(k), {text, QDate(2025, 7, 1), QDate(2026, 6, 30)}, seen);
    };
    return kind;
}

// Success is the absence of both outcomes; testing `lost` alone would let an ordinary refusal pass
// for a write.
bool written(const frame::WriteAnswer& answer) {
    return !answer.refused && !answer.lost;
}

// The same wording as the default of Kind::gone, for the window test that works without a Kind.
const QString kGone = str("The Record has been Deleted by another user meanwhile.");

// Every master window, by its menu key, a text box whose column the test reads back, and whether the
// record a fresh book shows it is free to go (else something still names it).
struct MasterWindow {
    // Only labels the test's data row; the window is found by its menu key and form name.
    const char* name;
    const char* menuKey;
    const char* formName;
    const char* box;
    const char* table;
    const char* key;
    const char* column;
    bool deletable;
};

// Eleven windows, three of them deletable, make fourteen cases in everyMasterWindow. The box and
// the column must belong together, since the test types into the one and reads the other back from
// the table.
const MasterWindow kWindows[] = {
    {"regions", "mnuGeneralRegion", "frm_RegionInfo", "txt_Name", "gen_RegionInfo", "RegionID", "RegionTitle",
     false},
    {"areas", "mnuGeneralArea", "frm_AreaInfo", "txt_Title", "gen_AreaInfo", "AreaID", "AreaTitle", false},
    {"sectors", "mnuGeneralSectors", "frm_SectorInfo", "txt_Title", "gen_SectorInfo", "SectorID",
     "SectorTitle", false},
    {"business units", "mnuGeneralBusinessUnits", "frm_BusinessUnitInfo", "txt_Name", "gen_BusinessUnitsInfo",
     "BusinessUnitID", "BusinessUnitTitle", false},
    {"party types", "mnuAccPayables", "frm_PartyTypeInfo", "txt_Name", "gen_PartyTypesInfo", "PartyTypeID",
     "PartyTypeTitle", false},
    {"parties", "mnuAccReceiveables", "frm_PartiesInfo", "txt_City", "gen_PartiesInfo", "PartyID", "City",
     true},
    {"employees", "mnuSecurityEmployeeInfo", "frm_EmployeesInfo", "txt_City", "Employees", "EmployeeID",
     "City", true},
    {"categories", "mnuGeneralCategoryInfo", "frm_CategoryInfo", "txt_Title", "gen_CategoryInfo",
     "CategoryID", "CategoryTitle", false},
    {"unit categories", "mnuGeneralUnitCategories", "frm_UnitCategories", "txt_Name",
     "gen_UnitCategoriesInfo", "UnitCategoryId", "UnitCategory", false},
    {"units", "mnuGeneralUnitsInfo", "frm_UnitsInformation", "txt_Title", "gen_Units", "UnitId", "UnitTitle",
     false},
    {"products", "mnuGeneralProducts", "frm_Product", "txt_Title", "gen_ProductsInfo", "ProductID",
     "ProductTitle", true},
};

// Empties the box first, so that the new text replaces the record's own and is not joined to it.
void retype(QWidget* form, const char* name, const QString& text) {
    control<QLineEdit>(form, name)->clear();
    typeInto(form, name, text);
}

} // namespace

// Lets a Kind travel through addColumn and QFETCH. It has to stand outside the namespace and
// before the first use of the type as a test column.
Q_DECLARE_METATYPE(Kind)

class TestStaleMasters : public QObject, public apptest::FreshBook {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareProgram(); }
    // Qt Test runs this before each data row, not once per function, so each case starts on an
    // empty book and the fixed keys (77, 990000, 990001) can't collide with those of the case
    // before.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        openEmptyBook();
    }
    void cleanup() { closeBook(); }
    void cleanupTestCase() { db::closeShared(); }

    // Read here, written on the other workstation, then written here with the count read before.
    void coreRefusesStaleWrites_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("updates");      // else this workstation deletes
        QTest::addColumn<bool>("otherDeletes"); // else the other workstation changes the row
        // The inserts are only text here and run later, in kind.seed(). Those with a MIN(...)
        // subquery depend on the region, area and unit category that the test adds before it
        // seeds.
        const std::pair<const char*, Kind> kinds[] = {
            {"region",
             master("gen_RegionInfo", "RegionID", "RegionTitle",
                    "INSERT INTO gen_RegionInfo (RegionTitle) VALUES ('Punjab') RETURNING RegionID")},
            {"area", master("gen_AreaInfo", "AreaID", "AreaTitle",
                            "INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES ('Multan', (SELECT "
                            "MIN(RegionID) FROM gen_RegionInfo)) RETURNING AreaID")},
            {"sector",
             master("gen_SectorInfo", "SectorID", "SectorTitle",
                    "INSERT INTO gen_SectorInfo (SectorTitle, AreaID) VALUES ('Grain Market', (SELECT "
                    "MIN(AreaID) FROM gen_AreaInfo)) RETURNING SectorID")},
            {"business unit", master("gen_BusinessUnitsInfo", "BusinessUnitID", "BusinessUnitTitle",
                                     "INSERT INTO gen_BusinessUnitsInfo (BusinessUnitTitle) VALUES ('Okara') "
                                     "RETURNING BusinessUnitID")},
            {"carrier",
             master("gen_CarrierInfo", "TransporterID", "CarrierTitle",
                    "INSERT INTO gen_CarrierInfo (CarrierCode, CarrierTitle, ServiceCompany, "
                    "ContactPerson) VALUES (77, 'Daewoo', 'Daewoo', 'Asif') RETURNING TransporterID")},
            {"party type",
             master("gen_PartyTypesInfo", "PartyTypeID", "PartyTypeTitle",
                    "INSERT INTO gen_PartyTypesInfo (PartyTypeTitle) VALUES ('Brokers') RETURNING "
                    "PartyTypeID")},
            {"party", master("gen_PartiesInfo", "PartyID", "MobilePhone",
                             "INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle) VALUES (77, 'Bilal') "
                             "RETURNING PartyID")},
            {"employee", master("Employees", "EmployeeID", "City",
                                "INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (77, 'Saleem') "
                                "RETURNING EmployeeID")},
            {"category",
             master("gen_CategoryInfo", "CategoryID", "CategoryTitle",
                    "INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle) VALUES (77, 'Grain') "
                    "RETURNING CategoryID")},
            {"unit category", master("gen_UnitCategoriesInfo", "UnitCategoryId", "UnitCategory",
                                     "INSERT INTO gen_UnitCategoriesInfo (UnitCategory) VALUES ('Weight') "
                                     "RETURNING UnitCategoryId")},
            {"unit", master("gen_Units", "UnitId", "UnitTitle",
                            "INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale) VALUES ('Bag', (SELECT "
                            "MIN(UnitCategoryId) FROM gen_UnitCategoriesInfo), 1) RETURNING UnitId")},
            {"product", master("gen_ProductsInfo", "ProductID", "ProductTitle",
                               "INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle) VALUES (77, 'Rice') "
                               "RETURNING ProductID")},
            {"account", account()},
            {"company profile", companyProfile()},
            {"settings", settings()},
            {"openings grid", opening(true)},
            {"account opening", opening(false)},
            {"user", user(false)},
            {"user's rights", user(true)},
            {"group", group(false)},
            {"group's rights", group(true)},
            {"stock opening", stockOpening()},
            {"session", session()},
        };
        // A kind with a delete gets all four combinations, one without only "update, changed
        // meanwhile", since neither workstation could delete its row. Seventeen kinds of the first
        // sort and six of the second make 74 cases.
        for (const auto& [name, kind] : kinds)
            for (const bool updates : {true, false})
                for (const bool otherDeletes : {false, true})
                    if (kind.remove || (updates && !otherDeletes))
                        QTest::newRow(qPrintable(
                            str("%1, %2, %3")
                                .arg(str(name), updates ? str("update") : str("delete"),
                                     otherDeletes ? str("deleted meanwhile") : str("changed meanwhile"))))
                            << kind << updates << otherDeletes;
    }
    void coreRefusesStaleWrites() {
        QFETCH(Kind, kind);
        QFETCH(bool, updates);
        QFETCH(bool, otherDeletes);
        // What the rows of other kinds name.
        db::exec(str("INSERT INTO gen_RegionInfo (RegionTitle) VALUES ('Sindh')"));
        // The area hangs on the region inserted just before it and in turn serves the sector's
        // seed, so these statements keep their order.
        db::exec(
            str("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES ('Sukkur', (SELECT MIN(RegionID) FROM "
                "gen_RegionInfo))"));
        db::exec(str("INSERT INTO gen_UnitCategoriesInfo (UnitCategory) VALUES ('Count')"));
        const qint64 key = kind.seed();
        // This workstation's only read before the other one writes. It must stay ahead of
        // asSecondWorkstation, or the write below would no longer be stale.
        const std::optional<qint64> seen = kind.changes(key);
        // Tests that a count was read, not that it differs from 0: the stock opening's first
        // snapshot is numbered 0.
        QVERIFY(seen);

        // The other workstation reads its own count right before it writes, so its write is
        // current and must be accepted. A failing QVERIFY returns from the lambda alone, and the
        // test then goes on to compare the text the call gave back.
        const QString failure = testsupport::asSecondWorkstation([&] {
            const frame::WriteAnswer other = otherDeletes
                                                 ? kind.remove(key, kind.changes(key))
                                                 : kind.update(key, str("WorkstationTwo"), kind.changes(key));
            QVERIFY(written(other));
        });
        QCOMPARE(failure, QString());

        // `seen` is the count from before the other workstation's write, so both branches must
        // come back as lost.
        const frame::WriteAnswer stale =
            updates ? kind.update(key, str("WindowOne"), seen) : kind.remove(key, seen);
        QVERIFY(!stale.refused);
        QVERIFY(stale.lost);
        // The second argument tells a delete from a save, so the expected wording follows what
        // this workstation tried to do, while the wording for a vanished row is the kind's own.
        QCOMPARE(stale.lost->message,
                 otherDeletes ? kind.gone : frame::changedMeanwhile(str("record"), !updates).message);
        if (otherDeletes) {
            // The refused update must not have put the deleted row back. There is no row left to
            // write to, so the case ends here.
            QCOMPARE(kind.changes(key), std::nullopt);
            return;
        }
        // Covers both refusals: a refused update left the other text in place, and after a refused
        // delete there is still a row to read it from.
        QCOMPARE(kind.stored(key), str("WorkstationTwo"));

        // Read again as it now stands, the row takes this workstation's writes, two in a row.
        for (const char* text : {"WindowOne", "WindowOneAgain"}) {
            // The count is read again in each round, because the first write moves it on. With the
            // count from before "WindowOne", the write of "WindowOneAgain" would itself be stale.
            QVERIFY(written(kind.update(key, str(text), kind.changes(key))));
            QCOMPARE(kind.stored(key), str(text));
        }
        // The delete that was refused as stale must go through once it brings the current count.
        if (!updates) {
            QVERIFY(written(kind.remove(key, kind.changes(key))));
            QCOMPARE(kind.changes(key), std::nullopt);
        }
    }

    // The chart's delete checks run inside the delete: a child account or an opening saved by the
    // other workstation after this one read the account is found there, and nothing is deleted.
    void chartDeleteChecksRunInsideTheDelete_data() {
        QTest::addColumn<bool>("child"); // else an opening
        QTest::newRow("child added meanwhile") << true;
        QTest::newRow("opening set meanwhile") << false;
    }
    void chartDeleteChecksRunInsideTheDelete() {
        QFETCH(bool, child);
        const Kind kind = account();
        kind.seed();
        // Takes the seeded child away, so that 990000 starts with none. Otherwise the check before
        // the other workstation's change would already refuse.
        if (child)
            QVERIFY(written(ledger::DeleteAccountRows(990001)));
        const qint64 key = child ? 990000 : 990001;
        // What the window would have shown when the user pressed delete; the delete takes it along
        // to repeat its checks.
        const ledger::AccountDeleteCheck shown{child ? str("General") : str("Detail"), kind.stored(key),
                                               ledger::AccountShape::Tree};
        const std::optional<qint64> seen = kind.changes(key);
        // Nothing stands in the way yet. This proves that the refusal further down comes from what
        // the other workstation adds and not from the seed.
        QVERIFY(!ledger::DeleteRefusal(key, shown.nature, shown.title, shown.shape));
        QCOMPARE(
            testsupport::asSecondWorkstation([&] {
                if (child)
                    db::exec(str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, "
                                 "ParentAccount, AccountLevel) VALUES (990002, 'Account 990002', 'ASSESTS', "
                                 "'Detail', 990000, 2)"));
                else
                    QVERIFY(written(ledger::updateAccountOpening(1, 990001, db::Currency::fromUnits(50000))));
            }),
            QString());
        // The third argument is what brings the checks into the delete, and the count goes with it
        // as in other stale writes.
        const frame::WriteAnswer answer = ledger::DeleteAccountRows(key, seen, shown);
        // What changed lies around the account, not in the row that was read. The count therefore
        // still fits, and the answer has to be a refusal with its reason, not a lost row.
        QVERIFY(!answer.lost);
        QVERIFY(answer.refused);
        QVERIFY2(answer.refused->message.contains(child ? str("Cannot Be Deleted") : str("Opening Balance")),
                 qPrintable(answer.refused->message));
        QVERIFY(kind.changes(key));
        // In the opening case the 50000 units set by the other workstation must survive. In the
        // child case 990001 was deleted at the start, so its opening reads as 0.
        QCOMPARE(ledger::accountOpening(1, 990001), db::Currency::fromUnits(child ? 0 : 50000));
    }

    // A one-row table read empty, and the row added by the other workstation before this one's save.
    void oneRowAddedMeanwhile_data() {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("company profile") << companyProfile();
        QTest::newRow("settings") << settings();
    }
    void oneRowAddedMeanwhile() {
        QFETCH(Kind, kind);
        // Removes a row the book may have brought along, so that an empty count is a true reading
        // for both workstations.
        db::exec(str("DELETE FROM %1").arg(kind.table));
        QCOMPARE(testsupport::asSecondWorkstation(
                     [&] { QVERIFY(written(kind.update(1, str("WorkstationTwo"), std::nullopt))); }),
                 QString());
        // The same call the other workstation just made with success. "No row" is now the outdated
        // reading, and the save has to notice that, although the settings kind loads the new row
        // on its way.
        const frame::WriteAnswer stale = kind.update(1, str("WindowOne"), std::nullopt);
        QVERIFY(stale.lost);
        // The row was added, not deleted, so the message is the one for a changed record.
        QCOMPARE(stale.lost->message, frame::changedMeanwhile(str("record"), false).message);
        QCOMPARE(kind.stored(1), str("WorkstationTwo"));
    }

    // A write without a count read (a party renaming its account) still counts, so that a chart
    // window that read the account before is refused.
    void writesWithoutACountReadCount() {
        const Kind kind = account();
        const qint64 key = kind.seed();
        const std::optional<qint64> seen = kind.changes(key);
        // Without a count there is nothing to compare, so the write goes through whatever the
        // row's state.
        QVERIFY(written(kind.update(key, str("Renamed"), std::nullopt)));
        // If the count read was 4, it must now be 5: one write, one step. Had it stayed, the save
        // that follows would overwrite "Renamed" unnoticed.
        QCOMPARE(kind.changes(key), std::optional<qint64>(*seen + 1));
        QVERIFY(kind.update(key, str("WindowOne"), seen).lost);
        QCOMPARE(kind.stored(key), str("Renamed"));
    }

    // Through the windows: the party Bilal open on two workstations; one saves, the other's stale
    // save or delete says so and shows the record as it now stands, ready for its next writes.
    void everyMasterWindow_data() {
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("updates");
        // Windows whose record can't be deleted get the update case alone.
        for (const MasterWindow& w : kWindows)
            for (const bool updates : {true, false})
                if (updates || w.deletable)
                    QTest::newRow(
                        qPrintable(str("%1, %2").arg(str(w.name), updates ? str("update") : str("delete"))))
                        << str(w.menuKey) << str(w.formName) << str(w.box) << str(w.table) << str(w.key)
                        << str(w.column) << updates;
    }
    void everyMasterWindow() {
        QFETCH(QString, menuKey);
        QFETCH(QString, formName);
        QFETCH(QString, box);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, column);
        QFETCH(bool, updates);
        testsupport::MsgBoxRecorder messages;
        startFreshBook(messages);
        // A check that fails inside a helper returns from the helper only, so the test has to ask
        // for itself and stop before it works on a half-made book.
        if (QTest::currentTestFailed())
            return;
        // Held in a variable because constData() points into it and is used until the end of the
        // test; a temporary would be gone after its own statement.
        const QByteArray boxName = box.toLatin1();
        const auto stored = [&](qint64 id) {
            return db::scalar(str("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, key), {id}).toString();
        };

        auto* form = qobject_cast<frame::RecordForm*>(
            menu(menuKey.toLatin1().constData(), formName.toLatin1().constData()));
        QVERIFY(form);
        QVERIFY(form->hasRow());
        const qint64 id = form->navigation().CurrentKey;
        const qlonglong rows = db::scalar(str("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
        // For an update the edit is begun and typed before the other workstation saves, so the
        // window holds unsaved text over an old count. For a delete the window just goes on
        // showing the old record.
        if (updates) {
            press(form, "cmd_Edit");
            retype(form, boxName.constData(), str("Window one"));
        }
        const QString failure = testsupport::asSecondWorkstation([&] {
            // A second window of the same form, made directly from the registry and not through
            // this program's menu. The unique_ptr destroys it when the lambda ends.
            std::unique_ptr<QWidget> other(frame::FormRegistry::instance().create(formName));
            auto* record = qobject_cast<frame::RecordForm*>(other.get());
            QVERIFY(mastertest::open(record));
            // Both windows must show the same record; otherwise the two writes wouldn't meet and
            // the test would prove nothing.
            QCOMPARE(record->navigation().CurrentKey, id);
            press(record, "cmd_Edit");
            retype(record, boxName.constData(), str("Workstation two"));
            press(record, "cmd_New"); // Update
            QCOMPARE(record->mode(), frame::RecordMode::Browse);
        });
        QCOMPARE(failure, QString());
        QCOMPARE(stored(id), str("Workstation two"));
        // Drops what came up so far, so that the next check sees only the messages of the stale
        // press.
        messages.clear();

        press(form, updates ? "cmd_New" : "cmd_Delete");
        // Filtered by wording, so other boxes the press may raise don't count, while the message
        // about the other user must come exactly once.
        QCOMPARE(messages.texts().filter(str("another user")),
                 QStringList{frame::changedMeanwhile(str("record"), !updates).message});
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(db::scalar(str("SELECT COUNT(*) FROM %1").arg(table)).toLongLong(), rows);
        QCOMPARE(stored(id), str("Workstation two"));
        QCOMPARE(form->navigation().CurrentKey, id);
        // The box holds the other workstation's text, not the one typed here: the window has read
        // the record again.
        QCOMPARE(control<QLineEdit>(form, boxName.constData())->text(), str("Workstation two"));

        messages.clear();
        // Two rounds without reopening the window. The second shows that the window also took over
        // the new count from its own save.
        for (const char* text : {"Window one", "Window one again"}) {
            press(form, "cmd_Edit");
            retype(form, boxName.constData(), str(text));
            press(form, "cmd_New"); // Update
            QCOMPARE(form->mode(), frame::RecordMode::Browse);
            QCOMPARE(stored(id), str(text));
        }
        QVERIFY2(messages.texts().filter(str("another user")).isEmpty(),
                 qPrintable(messages.texts().join(str(" | "))));
        closeForm(form);
    }

    // A window whose record another workstation deleted: its update says so and shows the newest.
    void recordDeletedMeanwhile() {
        testsupport::MsgBoxRecorder messages;
        startFreshBook(messages);
        if (QTest::currentTestFailed())
            return;
        auto* form = qobject_cast<frame::RecordForm*>(menu("mnuGeneralCategoryInfo", "frm_CategoryInfo"));
        QVERIFY(form);
        // A new category that no other record names, so the other workstation can delete it.
        saveNew(form, {{"txt_Title", str("Pulses")}});
        const qint64 id = form->navigation().CurrentKey;
        press(form, "cmd_Edit");
        retype(form, "txt_Description", str("Window one"));
        QCOMPARE(testsupport::asSecondWorkstation([&] {
                     const frame::MasterTable t{str("gen_CategoryInfo"), str("CategoryID"), QString(), 0, {}};
                     // No count is given, so the row goes whatever its state.
                     QVERIFY(written(frame::deleteMaster(t, id, {}, false)));
                 }),
                 QString());
        messages.clear();
        press(form, "cmd_New"); // Update
        QCOMPARE(messages.texts().filter(str("another user")), QStringList{kGone});
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QVERIFY(form->hasRow());
        // The window has moved to another record; the deleted one can't be shown any more.
        QVERIFY(form->navigation().CurrentKey != id);
        // The update must not have written the deleted category anew.
        QCOMPARE(
            db::scalar(str("SELECT COUNT(*) FROM gen_CategoryInfo WHERE CategoryID = ?"), {id}).toLongLong(),
            0);
        closeForm(form);
    }

    // The chart of accounts: an account changed on the other workstation while it is being edited.
    void chartOfAccountsWindow() {
        testsupport::MsgBoxRecorder messages;
        startFreshBook(messages);
        if (QTest::currentTestFailed())
            return;
        openMarketChargesAccount(messages);
        if (QTest::currentTestFailed())
            return;
        // Used only to read the count and the title; its seed isn't run, as the account comes from
        // the book itself.
        const Kind kind = account();
        auto* form = qobject_cast<frame::RecordForm*>(menu("mnuAccCOA", "frm_HirearichalChartofAccounts"));
        QVERIFY(form);
        auto* tree = control<QTreeWidget>(form, "TV");
        // Items in a closed branch have no place on the screen, so the click below needs the
        // branches open.
        tree->expandAll();
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == str("D:410001"))
                node = *it;
        QVERIFY(node);
        // The click goes to a point in the viewport, so the item must be scrolled into view before
        // its rectangle is taken.
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QCOMPARE(form->navigation().CurrentKey, 410001);
        press(form, "cmd_Edit");
        retype(form, "txt_Title", str("Window one"));
        QCOMPARE(
            testsupport::asSecondWorkstation([&] {
                const ledger::AccountEntry entry{
                    str("410001"), str("Workstation two"), str("REVENUES"), str("Detail"), 410000, false, {}};
                QVERIFY(ledger::UpdateAccount(entry, 410001, ledger::AccountShape::Tree, kind.changes(410001))
                            .ok);
            }),
            QString());
        messages.clear();
        press(form, "cmd_New"); // Update
        // The whole list is compared here, so no further message may appear beside the one about
        // the change.
        QCOMPARE(messages.texts(), QStringList{frame::changedMeanwhile(str("record"), false).message});
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(kind.stored(410001), str("Workstation two"));
        QCOMPARE(control<QLineEdit>(form, "txt_Title")->text(), str("Workstation two"));
        messages.clear();
        for (const char* text : {"Window one", "Window one again"}) {
            press(form, "cmd_Edit");
            retype(form, "txt_Title", str(text));
            press(form, "cmd_New"); // Update
            QCOMPARE(kind.stored(410001), str(text));
        }
        QVERIFY2(messages.texts().filter(str("another user")).isEmpty(),
                 qPrintable(messages.texts().join(str(" | "))));
        closeForm(form);
    }

    // The company profile: the first entry of a book, made on the other workstation meanwhile.
    void companyProfileWindow() {
        testsupport::MsgBoxRecorder messages;
        startFreshBook(messages);
        if (QTest::currentTestFailed())
            return;
        const Kind kind = companyProfile();
        QWidget* form = menu("mnuUtil_Company", "frmCompanyInfo");
        QVERIFY(form);
        auto* name = control<QTextEdit>(form, "txt_CompanyName");
        // Fills the form and saves in one step. It doesn't press Edit, since the first entry of an
        // empty book is typed straight in; the later rounds press it themselves.
        const auto enter = [&](const QString& text) {
            name->setPlainText(text);
            control<QTextEdit>(form, "txt_ReportFooter")->setPlainText(str("Grain Market, Okara"));
            press(form, "cmd_New"); // Save
        };
        // The window was opened on an empty table, so both it and the other workstation start from
        // "no row", and the first to save wins.
        QCOMPARE(testsupport::asSecondWorkstation(
                     [&] { QVERIFY(written(kind.update(1, str("Workstation two"), std::nullopt))); }),
                 QString());
        messages.clear();
        enter(str("Window one"));
        QCOMPARE(messages.texts(), QStringList{frame::changedMeanwhile(str("record"), false).message});
        QCOMPARE(kind.stored(1), str("Workstation two"));
        QCOMPARE(name->toPlainText(), str("Workstation two"));
        // The window has left entry and shows the stored profile, which is why each round below
        // begins with Edit.
        QVERIFY(!name->isEnabled());
        messages.clear();
        for (const char* text : {"Window one", "Window one again"}) {
            press(form, "cmd_Edit");
            enter(str(text));
            QCOMPARE(kind.stored(1), str(text));
        }
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(str(" | "))));
        closeForm(form);
    }

    // The settings: saved on the other workstation while this one's window is open.
    void configurationWindow() {
        testsupport::MsgBoxRecorder messages;
        startFreshBook(messages);
        if (QTest::currentTestFailed())
            return;
        const Kind kind = settings();
        QWidget* form = menu("mnuUtilApplications", "frm_ApplicationConfiguration");
        QVERIFY(form);
        // The book brings its own settings row, so the key is read and not taken as 1. A missing
        // row would give 0, which the next check catches.
        const qint64 key = db::scalar(str("SELECT AppConfigID FROM gen_AppConfig")).toLongLong();
        QVERIFY(key > 0);
        // Typed before the other workstation saves, so that Apply sends an edit made over the old
        // count.
        retype(form, "txt_BackupAlias", str("WindowOne"));
        QCOMPARE(testsupport::asSecondWorkstation(
                     [&] { QVERIFY(written(kind.update(key, str("WorkstationTwo"), kind.changes(key)))); }),
                 QString());
        messages.clear();
        press(form, "cmd_Apply");
        QCOMPARE(messages.texts(), QStringList{frame::changedMeanwhile(str("record"), false).message});
        QCOMPARE(kind.stored(key), str("WorkstationTwo"));
        QCOMPARE(control<QLineEdit>(form, "txt_BackupAlias")->text(), str("WorkstationTwo"));
        messages.clear();
        // This window is typed into and applied without an Edit step, and each Apply must leave it
        // with the count that the next one needs.
        for (const char* text : {"WindowOne", "WindowOneAgain"}) {
            retype(form, "txt_BackupAlias", str(text));
            press(form, "cmd_Apply");
            QCOMPARE(kind.stored(key), str(text));
        }
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(str(" | "))));
        closeForm(form);
    }
};

// Provides the main function with the application object that widgets need. The generated .moc is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStaleMasters)
#include "tst_stalemasters.moc"
