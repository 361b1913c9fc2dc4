/*
 * Sets up the main window's search-list control for one kind of record and opens it, either with a
 * query built here (accounts, lots) or with the query and values a caller passes in. The Search
 * functions that open a list describe it in a ListKind and end in show(), which hands the control
 * its size, query, columns and fields before showing it. They share that one control, so
 * SearchChoice() reads whatever the latest list left selected. Values travel beside the SQL text
 * as a list matched to its "?" marks, so text and list have to grow in the same order.
 */
#include "frame/SearchLists.h"

#include "frame/MainWindowServices.h"
#include "frame/core/LotIdentity.h"
#include "platform/db/Db.h"
#include "platform/searchlist/Zelto_Search.h"

#include <vector>

namespace frame {

namespace {

// One column of the list. Here the keys (PartyID, ProductID and the like) get width 0, so the row
// carries them without giving them room.
struct Column {
    int width;
    const char* field;
    const char* caption; // nullptr: the field's own name
};

// What distinguishes one search list from another. The texts are plain pointers, filled from
// string literals here, and show() converts them as Latin-1.
struct ListKind {
    const char* caption;
    int fontSize;
    std::vector<Column> columns;
    // The field whose value the choice yields. It may differ from the one searched: the party name
    // list searches PartyTitle and returns PartyID.
    const char* returnField;
    const char* searchField;
};

// "?, ?, ?" for a list of n values.
QString marks(qsizetype n) {
    QStringList out;
    // For n = 3 this gives "?, ?, ?"; for 0 it gives an empty string, which would make "IN ()", so
    // callers test for an empty list first.
    for (qsizetype i = 0; i < n; ++i)
        out << QStringLiteral("?");
    return out.join(QStringLiteral(", "));
}

void show(const ListKind& kind, const QString& sql, const QVariantList& params) {
    MainWindowServices* services = MainWindowServices::instance();
    searchlist::Zelto_Search* list = services ? services->searchList() : nullptr;
    // SearchChoice() makes the same test, so with no main window a caller reads an empty choice.
    if (!list)
        return; // no main window: nothing to show, nothing chosen
    try {
        // With no shared connection open the control is still set up and shown; only the
        // connection step is left out.
        if (db::isSharedOpen())
            list->setListConnection(db::shared());
    } catch (...) {
        // The list shows empty without a connection.
    }
    list->setListFontSize(kind.fontSize);
    list->setListCaption(QString::fromLatin1(kind.caption));
    list->setListHeight(10500);
    list->setListWidth(14750);
    list->setListSQL(sql);
    list->setListParams(params);
    // A column without a caption of its own is headed by its field name, as "PartyTitle" is;
    // "Code" in the product title list is headed "ProductCode" instead.
    for (const Column& c : kind.columns)
        list->AddColumn(c.width, QString::fromLatin1(c.field),
                        QString::fromLatin1(c.caption ? c.caption : c.field));
    list->setReturnField(QString::fromLatin1(kind.returnField));
    list->setSearchField(QString::fromLatin1(kind.searchField));
    // The field searched is also the one set as the show field, so a ListKind needs no separate
    // entry for it.
    list->setShowField(QString::fromLatin1(kind.searchField));
    // Shown last, once the query, its values, the columns and the fields are all in place.
    list->ShowList();
}

// The account lists' query: the type and parent lists go as bound values.
void accounts(const char* selectList, int nature, const QStringList& types, bool readOnlyOnly,
              const QList<qint64>& parents, const ListKind& kind) {
    // With nature 2, types {"Bank"}, readOnlyOnly set and parents {5, 6}, the text ends
    // "AccountNature = ? AND AccountType IN (?) AND ReadOnly = 0 AND ParentAccount IN (?, ?)" and
    // the values are Detail, Bank, 5, 6. selectList is pasted in as it stands, so it has to be
    // fixed text, never input.
    QString sql = QStringLiteral("SELECT ") + QLatin1String(selectList) +
                  QStringLiteral(" FROM Accounts WHERE Discontinue = 0 AND AccountNature = ?");
    QVariantList params{nature == 1 ? QStringLiteral("General") : QStringLiteral("Detail")};
    if (!types.isEmpty()) {
        sql += QStringLiteral(" AND AccountType IN (") + marks(types.size()) + QLatin1Char(')');
        for (const QString& t : types)
            params << t;
    }
    if (readOnlyOnly)
        sql += QStringLiteral(" AND ReadOnly = 0");
    // An empty parent list means no restriction, not an empty result; the same holds for the types
    // above.
    if (!parents.isEmpty()) {
        sql += QStringLiteral(" AND ParentAccount IN (") + marks(parents.size()) + QLatin1Char(')');
        for (qint64 p : parents)
            params << p;
    }
    show(kind, sql, params);
}

// Builds the balance query for lots and appends its values to params. With byProduct the rows are
// also grouped by ProductID, so products that share a title stay apart; without it their
// quantities add up in one row.
QString lotQuery(bool byProduct, bool allLots, const QList<qint64>& products, QVariantList& params) {
    const QString vehicle = QStringLiteral("VehicleNo"), lot = QStringLiteral("LotNo");
    QString sql = QStringLiteral("SELECT PartyTitle, %1 AS VehicleNo, ProductTitle, %2 AS LotNo, "
                                 "SUM(InQuantity) - SUM(OutQuantity) AS BAL_QTY FROM vw_LotNo ")
                      .arg(lotShown(vehicle), lotShown(lot));
    // These belong to the expressions in the SELECT list, so they go in ahead of the product keys,
    // whose marks come later in the text.
    params << lotPurchaseRows() << lotPurchaseRows();
    // With byProduct the second argument turns "%2ProductTitle" into "ProductID, ProductTitle";
    // otherwise it is empty and only the title is left.
    sql += QStringLiteral("GROUP BY PartyTitle, %1, %2ProductTitle, %3")
               .arg(lotKey(vehicle), byProduct ? QStringLiteral("ProductID, ") : QString(), lotKey(lot));
    if (!allLots) {
        // The balance is a sum, so it can only be tested in HAVING, after grouping. A lot with 100
        // in and 100 out drops out, while one with 100 in and 120 out stays with -20.
        sql += QStringLiteral(" HAVING (SUM(InQuantity) - SUM(OutQuantity) <> 0)");
        // ProductID may stand in HAVING only because byProduct has put it in the GROUP BY, hence
        // the test for both. Products {7, 9} add "AND ProductID IN (?, ?)".
        if (byProduct && !products.isEmpty()) {
            sql += QStringLiteral(" AND ProductID IN (") + marks(products.size()) + QLatin1Char(')');
            for (qint64 p : products)
                params << p;
        }
    }
    return sql;
}

// Shared by the lot and the vehicle list; the field names must match the column names and aliases
// in lotQuery's SELECT.
const std::vector<Column> kLotColumns = {{4200, "PartyTitle", nullptr},
                                         {2500, "VehicleNo", nullptr},
                                         {3000, "ProductTitle", nullptr},
                                         {2000, "LotNo", nullptr},
                                         {1500, "BAL_QTY", nullptr}};

} // namespace

QString SearchChoice() {
    MainWindowServices* services = MainWindowServices::instance();
    searchlist::Zelto_Search* list = services ? services->searchList() : nullptr;
    return list ? list->SelectedValue() : QString();
}

void SearchAccountNo(int nature, const QStringList& accountTypes, bool readOnlyOnly,
                     const QList<qint64>& parents) {
    // The first column, the returned field and the searched field are all AccountNo here, while
    // the title list searches by title and still returns the number.
    accounts("AccountNo, AccountTitle, AccountType", nature, accountTypes, readOnlyOnly, parents,
             {"Account No Search List ...",
              16,
              {{2000, "AccountNo", nullptr}, {9200, "AccountTitle", nullptr}, {2500, "AccountType", nullptr}},
              "AccountNo",
              "AccountNo"});
}

void SearchAccountTitle(int nature, const QStringList& accountTypes, bool ignored,
                        const QList<qint64>& parents) {
    // The flag has no effect: accounts() is given false, so read-only accounts are listed too.
    Q_UNUSED(ignored)
    accounts("AccountTitle, AccountNo, AccountType", nature, accountTypes, false, parents,
             {"Account No Search List ...",
              16,
              {{9200, "AccountTitle", nullptr}, {2000, "AccountNo", nullptr}, {2500, "AccountType", nullptr}},
              "AccountNo",
              "AccountTitle"});
}

void SearchPartyCode(const QString& query, const QVariantList& params) {
    show({"Help Window Party Code Search List ...",
          16,
          {{2000, "Code", nullptr},
           {8000, "PartyTitle", nullptr},
           {3000, "PartyTypeTitle", nullptr},
           {0, "PartyID", nullptr}},
          "Code",
          "Code"},
         query, params);
}

// Returns the hidden PartyID, so the caller's query has to select it. The code column is PartyCode
// here but Code in SearchPartyCode, so the two lists cannot share a query unless it offers both
// names.
void SearchPartyName(const QString& query, const QVariantList& params) {
    show({"Help Window Party Name Search List ...",
          16,
          {{10000, "PartyTitle", nullptr},
           {1500, "PartyCode", nullptr},
           {2000, "PartyTypeTitle", nullptr},
           {0, "PartyID", nullptr}},
          "PartyID",
          "PartyTitle"},
         query, params);
}

void SearchEmployeeCode(const QString& query, const QVariantList& params) {
    show({"Help Window Employee Code Search List ...",
          16,
          {{2000, "Code", nullptr}, {8000, "EmployeeName", nullptr}, {0, "EmployeeID", nullptr}},
          "Code",
          "Code"},
         query, params);
}

// Same columns as the code list; only the searched field and the returned one change, to the name
// and the key.
void SearchEmployeeName(const QString& query, const QVariantList& params) {
    show({"Help Window Employee Name Search List ...",
          16,
          {{2000, "Code", nullptr}, {8000, "EmployeeName", nullptr}, {0, "EmployeeID", nullptr}},
          "EmployeeID",
          "EmployeeName"},
         query, params);
}

void SearchProductCode(const QString& query, const QVariantList& params) {
    show({"Help Window Product Code Search List ...",
          16,
          {{2000, "Code", nullptr},
           {8000, "ProductTitle", nullptr},
           {3000, "UnitTitle", nullptr},
           {0, "ProductID", nullptr}},
          "Code",
          "Code"},
         query, params);
}

void SearchProductTitle(const QString& query, const QVariantList& params) {
    show({"Help Window Product Title Search List ...",
          16,
          {{9000, "ProductTitle", nullptr},
           {1500, "Code", "ProductCode"},
           {2500, "UnitTitle", nullptr},
           {0, "ProductID", nullptr}},
          "ProductID",
          "ProductTitle"},
         query, params);
}

// The opening lists read the code from ProductCode, where the ordinary product lists read it from
// Code, and they give every column a spaced caption.
void SearchOpeningProductCode(const QString& query, const QVariantList& params) {
    show({"Help Window Product Code Search List ...",
          16,
          {{2000, "ProductCode", "Product Code"},
           {9000, "ProductTitle", "Product Title"},
           {0, "ProductID", "Product ID"}},
          "ProductCode",
          "ProductCode"},
         query, params);
}

void SearchOpeningProductTitle(const QString& query, const QVariantList& params) {
    show({"Help Window Product Title Search List ...",
          16,
          {{2000, "ProductCode", "Product Code"},
           {9000, "ProductTitle", "Product Title"},
           {0, "ProductID", "Product ID"}},
          "ProductID",
          "ProductTitle"},
         query, params);
}

void SearchTransporterCode(const QString& query, const QVariantList& params) {
    show({"Help Window Tranporter Code Search List ...",
          16,
          {{2000, "Code", nullptr}, {9000, "CarrierTitle", nullptr}, {0, "TransporterID", nullptr}},
          "Code",
          "Code"},
         query, params);
}

void SearchTransporterName(const QString& query, const QVariantList& params) {
    show({"Help Window Transporter Name Search List ...",
          16,
          {{2000, "Code", "CarrierCode"}, {9000, "CarrierTitle", nullptr}, {0, "TransporterID", nullptr}},
          "TransporterID",
          "CarrierTitle"},
         query, params);
}

void SearchLotNo(bool allLots, const QList<qint64>& products) {
    QVariantList params;
    // lotQuery fills params while it builds the text, so it must run before show() is called with
    // both.
    const QString sql = lotQuery(true, allLots, products, params);
    show({"Lot No Search List ...", 14, kLotColumns, "LotNo", "LotNo"}, sql, params);
}

void SearchVehicleNo(bool allLots) {
    QVariantList params;
    // No products are passed, because without byProduct the query has no ProductID to narrow by.
    const QString sql = lotQuery(false, allLots, {}, params);
    show({"Vehicle No Search List ...", 14, kLotColumns, "VehicleNo", "VehicleNo"}, sql, params);
}

} // namespace frame
