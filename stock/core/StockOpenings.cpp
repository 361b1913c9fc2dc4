/*
 * Loads, totals, rewrites and prints a session's stock openings. StockBalances keeps them signed,
 * above nought for In and below for Out, while the window's rows are text cells placed by
 * OpeningCol, with unsigned figures and the direction in a cell of its own. UpdateStockOpening
 * takes the edited rows together with those first shown, and compares the latter with a fresh
 * LoadOpeningLines before it replaces anything. The rewrite is one transaction, and a refusal
 * returns before its commit.
 */
#include "stock/core/StockOpenings.h"

#include "frame/core/AppSettings.h"
#include "frame/core/Rights.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "schema/Procedures.h"
#include "platform/db/Literals.h"

#include <QLocale>
#include <cmath>

namespace stock {

namespace {

using db::str;

// One half of the print: the session's openings of one direction, unsigned, as voucher lines.
QString printedOpenings(const char* direction, const char* amount, const char* condition) {
    // Each half has three placeholders in this order: company, date, session. The casts give the
    // first two a type, which a bare placeholder in a select list lacks. Direction, amount and
    // condition become part of the statement's text, so they must be fixed texts from this code
    // and never something typed.
    return str("SELECT si.SessionTitle, CAST(? AS VARCHAR(200)) AS BuTitle, CAST(? AS VARCHAR(40)) AS VoucherDate, "
               "786 AS VoucherNo, 'Stock Opening Balances of ' || si.SessionTitle AS Description, s.ProductID, "
               "p.ProductTitle, '%1' AS DrorCr, %2 AS DebitAmount, "
               "'Stock Opening of ' || si.SessionTitle AS DetailDes "
               "FROM StockBalances s LEFT JOIN SessionInfo si ON si.SessionID = s.SessionID "
               "LEFT JOIN gen_ProductsInfo p ON p.ProductID = s.ProductID "
               "WHERE %3 AND s.SessionID = ?")
        .arg(str(direction), str(amount), str(condition));
}

// What the rows say of the openings, product by product: a product's renaming changes no opening.
QStringList openingFigures(const QList<QStringList>& rows) {
    // The figures are compared as text, so both sides must be written the way LoadOpeningLines
    // writes them: "5" and "5.0" would count as a change. A row gives for instance "12 5 2.5 In".
    QStringList figures;
    for (const QStringList& cells : rows)
        figures << QStringList{cells.value(int(OpeningCol::ProductID)),
                               cells.value(int(OpeningCol::Quantity)), cells.value(int(OpeningCol::Weight)),
                               cells.value(int(OpeningCol::InOrOut))}
                       .join(QLatin1Char(' '));
    // The loaded rows are ordered by title, so a renamed product may change its place; sorting
    // here takes that difference away.
    figures.sort();
    return figures;
}

frame::WriteAnswer refused(const QString& message, frame::MessageIcon icon) {
    return {frame::Refusal{message, QString(), icon, QString()}, std::nullopt, 0};
}

} // namespace

QList<QStringList> LoadOpeningLines(int sessionId) {
    // The left join keeps an opening whose product is gone, with an empty code and title.
    // Descending order puts "Out" before "In".
    const db::Recordset rs = db::Recordset::open(
        str("SELECT s.ProductID, p.ProductCode, p.ProductTitle, s.OpeningBal, s.OpeningWeight, "
            "CASE WHEN s.OpeningBal > 0 THEN 'In' ELSE 'Out' END AS DrOrCr "
            "FROM StockBalances s LEFT JOIN gen_ProductsInfo p ON p.ProductID = s.ProductID "
            "WHERE s.OpeningBal <> 0 AND s.SessionID = ? "
            "ORDER BY DrOrCr DESC, p.ProductTitle, s.ProductID"),
        {sessionId});
    QList<QStringList> rows;
    // The cells must follow the order of OpeningCol, by which the other functions here read them.
    // The sign is dropped because the last cell carries it: an opening of -12.5 becomes "12.5" and
    // "Out".
    for (int r = 0; r < rs.recordCount(); ++r)
        rows << QStringList{rs.at(r, str("ProductID")).toString(),
                            rs.at(r, str("ProductCode")).toString(),
                            rs.at(r, str("ProductTitle")).toString(),
                            db::plainNumber(std::fabs(rs.at(r, str("OpeningBal")).toDouble())),
                            db::plainNumber(std::fabs(rs.at(r, str("OpeningWeight")).toDouble())),
                            rs.at(r, str("DrOrCr")).toString()};
    return rows;
}

OpeningTotals ComputeOpeningTotals(const QList<QStringList>& lines) {
    OpeningTotals totals;
    for (const QStringList& cells : lines) {
        // A direction other than "In" is added to the Out total.
        double& total = cells.value(int(OpeningCol::InOrOut)) == str("In") ? totals.in : totals.out;
        // Rounding after each addition keeps the residue of doubles from building up: 0.1 + 0.2
        // gives 0.30000000000000004, which is put back to 0.3 before the next line is added.
        total = db::roundHalfEven(total + db::leadingNumber(cells.value(int(OpeningCol::Quantity))), 2);
    }
    return totals;
}

frame::WriteAnswer UpdateStockOpening(int sessionId, const QList<QStringList>& lines,
                                      const QList<QStringList>& shown, int employeeCode) {
    // A direction is "In" or "Out" as the list offers them; any other text is refused, not taken
    // for one of them.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (const QString direction = lines.at(i).value(int(OpeningCol::InOrOut));
            direction != str("In") && direction != str("Out")) {
            frame::WriteAnswer answer;
            answer.refused = frame::Refusal{
                str("The opening of line %1 is neither In nor Out; nothing was saved.").arg(i + 1), QString(),
                frame::MessageIcon::Information, QString()};
            return answer;
        }
    // The work may run more than once, so the checks, the comparison and the writes all stand
    // inside it and each try judges the book as it then is. It changes none of what it captures.
    return db::retryOnConflict([&]() -> frame::WriteAnswer {
        db::Transaction transaction;
        // Rewrites of two workstations queue: the second one's delete then sees the rows the first
        // wrote, where it would miss them and add the rows again beside them.
        db::lockForNumbering(str("StockBalances"), str("StockBalancesID"));
        // The log-in and the right are asked for again at the moment of saving, since either may
        // have been withdrawn while the window stood open.
        if (frame::LoginDisabled(employeeCode))
            return refused(str("Your log-in has been disabled; nothing was saved."),
                           frame::MessageIcon::Critical);
        if (!frame::HoldsUserRight(str("mnuInvStockOpening"), employeeCode, str("EDIT")))
            return refused(str("You have no right to change the stock openings; nothing was saved."),
                           frame::MessageIcon::Critical);
        // Only the current session's openings are entered; a past one's carry its closing.
        if (db::scalar(str("SELECT COUNT(*) FROM SessionInfo WHERE SessionID = ? AND CurrentSession = 1"),
                       {sessionId})
                .toLongLong() == 0)
            return refused(
                str("Only the current session's stock openings can be changed; nothing was saved."),
                frame::MessageIcon::Information);
        // Compared after the lock every rewrite of the openings takes: no other rewrite lands between.
        if (openingFigures(LoadOpeningLines(sessionId)) != openingFigures(shown))
            return {std::nullopt, frame::changedMeanwhile(str("record"), false), 0};
        // The old rows must go before the procedure puts in fresh ones. With both present, the
        // update below would meet two rows for a product and refuse the save.
        db::exec(str("DELETE FROM StockBalances WHERE SessionID = ?"), {sessionId});
        schema::sp_InsertIntoStockBalances(sessionId);
        // Products that are not in the lines keep the row as the procedure made it. A product
        // listed twice ends with the figures of its last line.
        for (const QStringList& cells : lines) {
            // The condition is written as a negation so that a quantity that is not a number is
            // passed over too, along with nought and negative ones.
            const double quantity = db::leadingNumber(cells.value(int(OpeningCol::Quantity)));
            if (!(quantity > 0))
                continue;
            const double weight = db::leadingNumber(cells.value(int(OpeningCol::Weight)));
            // The sign goes on quantity and weight alike: "Out" with 12.5 and 3 is stored as -12.5
            // and -3, which LoadOpeningLines turns back into the same cells.
            const double sign = cells.value(int(OpeningCol::InOrOut)) == str("In") ? 1 : -1;
            // Every product of the book has its row now: none means the product was deleted meanwhile.
            if (db::exec(str("UPDATE StockBalances SET OpeningBal = ?, OpeningWeight = ? "
                             "WHERE SessionID = ? AND ProductID = ?"),
                         {sign * quantity, sign * weight, sessionId,
                          db::leadingKey(cells.value(int(OpeningCol::ProductID))).value_or(0)}) != 1)
                return refused(
                    str("The product %1 (%2) no longer exists; another user may have deleted "
                        "it. Nothing was saved.")
                        .arg(cells.value(int(OpeningCol::Title)), cells.value(int(OpeningCol::Code))),
                    frame::MessageIcon::Information);
        }
        // Reached only when every line with a quantity found its one row. The empty answer that
        // follows carries no refusal and means the openings were saved.
        transaction.commit();
        return {};
    });
}

std::unique_ptr<report::Report> PrintStockOpening(int sessionId, const QString& printStyle) {
    const auto& settings = frame::AppSettings;
    // The date is made into text here, in the workstation's own short form, and travels through
    // the query as text.
    const QString dated = QLocale::system().toString(settings.WorkingDate, QLocale::ShortFormat);
    // The values are bound twice because the two halves each have their own placeholders, the In
    // half first. The outer order then puts the Out lines before the In lines on paper.
    const db::Recordset rows = db::Recordset::open(
        str("SELECT SessionTitle, BuTitle, VoucherDate, VoucherNo, Description, ProductID, ProductTitle, DrorCr, "
            "DebitAmount, DetailDes FROM (") +
            printedOpenings("In", "s.OpeningBal", "s.OpeningBal > 0") + str(" UNION ALL ") +
            printedOpenings("Out", "-s.OpeningBal", "s.OpeningBal < 0") +
            str(") o ORDER BY DrorCr DESC, ProductTitle, ProductID"),
        {settings.CompanyName, dated, sessionId, settings.CompanyName, dated, sessionId});
    // With no opening other than nought there is nothing to print and the caller gets a null
    // pointer, which it must check for.
    if (rows.isEmpty())
        return nullptr;
    const QString title =
        db::scalar(str("SELECT SessionTitle FROM SessionInfo WHERE SessionID = ?"), {sessionId}).toString();
    const Cls_Accounts& library = ravelko::instance();
    // Any style other than "Style-1", an unknown one included, gets the second layout.
    std::unique_ptr<report::Report> rpt = printStyle == str("Style-1") ? library.rpt_CPV_Stlyle1_Report()
                                                                       : library.rpt_JV_Stlyle1_Report();
    rpt->Database().SetDataSource(rows);
    rpt->ReportTitle(str("Stock Opening Balances of Current ") + title);
    // The fields are addressed by position, so these three texts depend on the order of the
    // formula fields, which both layouts must share.
    rpt->FormulaFields().Item(1).Text = settings.CompanyName;
    rpt->FormulaFields().Item(2).Text = str("Dated: ") + dated;
    rpt->FormulaFields().Item(3).Text = settings.LetterHeadFooter;
    return rpt;
}

} // namespace stock
