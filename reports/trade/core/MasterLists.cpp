/*
 * Builds the printed lists of carriers, of regions with their areas or sectors, and of parties.
 * Each takes the same path: a query function turns the choice into SQL with bound values,
 * queryRows() fetches the rows, and the report function picks a layout, attaches the rows and sets
 * title and formulas. A result without rows ends in nullptr before a layout is made, so callers
 * must test for it. The parties list has one more step, partyListRows(), which reshapes the rows
 * of style C.
 */
#include "reports/trade/core/MasterLists.h"

#include "frame/core/AppSettings.h"
#include "frame/core/Lookups.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "reportlib/Cls_Accounts.h"

namespace reports::trade {

namespace {

using db::str;

} // namespace

Statement transporterQuery() {
    // Discontinued carriers too: the list is the carriers' address book.
    return {str("SELECT gen_CarrierInfo.TransporterID, gen_CarrierInfo.CarrierCode, "
                "gen_CarrierInfo.CarrierTitle, "
                "gen_CarrierInfo.ServiceCompany, gen_CarrierInfo.ContactPerson, gen_CarrierInfo.PhoneNo, "
                "gen_CarrierInfo.NTNNo, gen_CarrierInfo.Description FROM gen_CarrierInfo "
                "ORDER BY gen_CarrierInfo.CarrierTitle, gen_CarrierInfo.TransporterID"),
            {}};
}

std::unique_ptr<report::Report> transporterReport() {
    const report::Rows rows = queryRows(transporterQuery());
    if (rows.rowCount() == 0)
        return nullptr;
    auto rpt = ravelko::instance().rpt_Transporter_Report();
    rpt->Database().SetDataSource(rows);
    rpt->ReportTitle(str("Chart Of Accounts"));
    rpt->FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
    rpt->FormulaFields().Item(2).Text = frame::AppSettings.LetterHeadFooter;
    return rpt;
}

// ---- Regions with their areas, sectors with their areas and regions -------------------------------

Statement regionListQuery(const RegionListChoice& c) {
    Statement s;
    if (!c.sectors) {
        s.add(str(
            "SELECT gen_RegionInfo.RegionTitle, gen_RegionInfo.Description, gen_AreaInfo.AreaID, "
            "gen_AreaInfo.AreaTitle, gen_AreaInfo.Description, gen_RegionInfo.RegionID FROM gen_RegionInfo "
            "LEFT JOIN gen_AreaInfo ON gen_RegionInfo.RegionID = gen_AreaInfo.RegionID WHERE (0 = 0)"));
        // A null AreaID is not greater than 0, so this test drops the regions without areas that
        // the LEFT JOIN kept. With summarize they stay, as one row with null area columns.
        if (!c.summarize) {
            s.add(str(" AND (gen_AreaInfo.AreaID > 0)"));
            if (c.region)
                s.add(str(" AND (gen_AreaInfo.RegionID = ?)"), {*c.region});
            if (c.area)
                s.add(str(" AND (gen_AreaInfo.AreaID = ?)"), {*c.area});
        }
        s.add(str(" ORDER BY gen_RegionInfo.RegionTitle, gen_RegionInfo.RegionID, gen_AreaInfo.AreaTitle, "
                  "gen_AreaInfo.AreaID"));
        return s;
    }
    // Starting from the sectors keeps one without an area, with null area and region columns,
    // until a region or area filter removes it. summarize is not looked at here.
    s.add(str("SELECT gen_SectorInfo.SectorID, gen_SectorInfo.SectorTitle, gen_SectorInfo.Description, "
              "gen_SectorInfo.Discontinue, gen_AreaInfo.RegionID, gen_RegionInfo.RegionTitle, "
              "gen_RegionInfo.Description AS RegionDesc, gen_SectorInfo.AreaID, gen_AreaInfo.AreaTitle "
              "FROM gen_SectorInfo LEFT JOIN gen_AreaInfo ON gen_SectorInfo.AreaID = gen_AreaInfo.AreaID "
              "LEFT JOIN gen_RegionInfo ON gen_AreaInfo.RegionID = gen_RegionInfo.RegionID WHERE (0 = 0)"));
    if (c.region)
        s.add(str(" AND (gen_AreaInfo.RegionID = ?)"), {*c.region});
    if (c.area)
        s.add(str(" AND (gen_SectorInfo.AreaID = ?)"), {*c.area});
    if (c.sector)
        s.add(str(" AND (gen_SectorInfo.SectorID = ?)"), {*c.sector});
    s.add(str(" ORDER BY gen_RegionInfo.RegionTitle, gen_AreaInfo.AreaTitle, gen_SectorInfo.SectorTitle, "
              "gen_SectorInfo.SectorID"));
    return s;
}

std::unique_ptr<report::Report> regionListReport(const RegionListChoice& c) {
    const report::Rows rows = queryRows(regionListQuery(c));
    if (rows.rowCount() == 0)
        return nullptr;
    auto rpt = c.sectors ? ravelko::instance().rpt_RegionVsAreaVsTown_Report()
                         : ravelko::instance().rpt_RegionVsArea_Report();
    rpt->Database().SetDataSource(rows);
    rpt->ReportTitle(str("Regions And Areas List."));
    rpt->FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
    rpt->FormulaFields().Item(2).Text = frame::AppSettings.LetterHeadFooter;
    // Sectors with summarize set still give false, in step with regionListQuery(), which ignores
    // summarize for them.
    rpt->FormulaFields().Item(3).Text = !c.sectors && c.summarize;
    return rpt;
}

// ---- Parties list ----------------------------------------------------------------------------------

std::optional<int> counterOf(const QString& text) {
    // Rounding comes before the limit: 2.5 gives 2 and 3.5 gives 4, while 32767.5 becomes 32768
    // and is refused. The limit is tested on the double, because a number too large for int must
    // not reach the cast.
    const double n = db::roundHalfEven(db::leadingNumber(text));
    if (n > kMaxCounter)
        return std::nullopt;
    return static_cast<int>(n);
}

Statement partyListQuery(const PartyListChoice& c) {
    // Style D reads the party table itself and the others the view, so the filters below take the
    // name to qualify their columns from here.
    const bool typed = c.style == PartyListStyle::D;
    const QString view = typed ? str("gen_PartiesInfo") : str("vw_PartiesInfo");
    Statement s;
    switch (c.style) {
    case PartyListStyle::A:
        s.add(str("SELECT SectorTitle, PartyCode, PartyTitle, Address, NULL AS Qty, NULL AS AmountAcc "
                  "FROM vw_PartiesInfo WHERE (0 = 0)"));
        break;
    // Unlike A, these styles carry PartyID as the second of seven columns. partyListRows() fills
    // its blank rows by position, so a change of columns here must be made there too.
    case PartyListStyle::B:
    case PartyListStyle::C:
        s.add(
            str("SELECT SectorTitle, PartyID, PartyCode, PartyTitle, Address, NULL AS Qty, NULL AS AccAmount "
                "FROM vw_PartiesInfo WHERE (0 = 0)"));
        break;
    // Starting from the types gives a type without parties one row with null party columns. The
    // filters below all test party columns, so setting any of them, the default Discontinued::Yes
    // included, drops such rows.
    case PartyListStyle::D:
        s.add(str("SELECT gen_PartyTypesInfo.PartyTypeID, gen_PartyTypesInfo.PartyTypeTitle, "
                  "gen_PartyTypesInfo.Description, gen_PartiesInfo.PartyID, gen_PartiesInfo.PartyCode, "
                  "gen_PartiesInfo.PartyTitle, gen_PartiesInfo.BusinessType, gen_PartiesInfo.Address, "
                  "gen_PartiesInfo.City, gen_PartiesInfo.HomePhone, gen_PartiesInfo.MobilePhone, "
                  "gen_PartiesInfo.NICNO, gen_PartiesInfo.HireDate, gen_PartiesInfo.Description "
                  "FROM gen_PartyTypesInfo LEFT JOIN gen_PartiesInfo ON gen_PartyTypesInfo.PartyTypeID = "
                  "gen_PartiesInfo.PartyTypeID WHERE (0 = 0)"));
        break;
    }
    // Yes binds 0 and No binds 1, the reverse of what the names suggest. All adds no test, so
    // parties with a null flag stay as well.
    if (c.discontinued != Discontinued::All)
        s.add(QStringLiteral(" AND (%1.Discontinue = ?)").arg(view),
              {c.discontinued == Discontinued::Yes ? 0 : 1});
    if (c.region)
        s.add(
            typed
                ? str(" AND (gen_PartiesInfo.AreaID IN (SELECT AreaID FROM gen_AreaInfo WHERE RegionID = ?))")
                : str(" AND (vw_PartiesInfo.RegionID = ?)"),
            {*c.region});
    if (c.area)
        s.add(QStringLiteral(" AND (%1.AreaID = ?)").arg(view), {*c.area});
    if (c.sector)
        s.add(QStringLiteral(" AND (%1.SectorID = ?)").arg(view), {*c.sector});
    if (c.partyType)
        s.add(QStringLiteral(" AND (%1.PartyTypeID = ?)").arg(view), {*c.partyType});
    s.add(typed ? str(" ORDER BY gen_PartyTypesInfo.PartyTypeTitle, gen_PartyTypesInfo.PartyTypeID, "
                      "gen_PartiesInfo.PartyTitle, gen_PartiesInfo.PartyID")
                : str(" ORDER BY vw_PartiesInfo.PartyCode, vw_PartiesInfo.PartyID"));
    return s;
}

report::Rows partyListRows(const PartyListChoice& c) {
    report::Rows rows = queryRows(partyListQuery(c));
    if (c.style != PartyListStyle::C)
        return rows;
    // Each copy of the list ends in numbered blank rows for writing in by hand. The copy's number
    // follows the columns: the report groups by it first, so that each copy keeps its own sectors
    // and its own blanks.
    report::Rows copies(rows.columns << str("Copy"));
    const QVector<QVariantList> parties = rows.toList();
    for (int copy = 1; copy <= 2; ++copy) {
        // Each party is taken by value because << appends the copy number to it, and the second
        // pass needs the row without it.
        for (QVariantList party : parties)
            copies.rows.append(party << copy);
        // With three parties and counter 5, each copy has 3 + 4 rows, 14 in all; a counter of 1 or
        // less adds no blanks. The eight values follow the query's seven columns and Copy, so the
        // number lands under PartyID and the dash under PartyCode.
        for (int i = 1; i < c.counter; ++i)
            copies.rows.append(
                QVariantList{QVariant(), i, str("-"), QVariant(), QVariant(), QVariant(), QVariant(), copy});
    }
    return copies;
}

std::unique_ptr<report::Report> partyListReport(const PartyListChoice& c) {
    const report::Rows rows = partyListRows(c);
    // For style C the blank rows count too: no parties and counter 5 still leave 8 rows and give a
    // report, while counter 0 gives nullptr.
    if (rows.rowCount() == 0)
        return nullptr;
    auto& library = ravelko::instance();
    std::unique_ptr<report::Report> rpt;
    switch (c.style) {
    case PartyListStyle::A:
        rpt = library.rpt_PartyListReport();
        break;
    case PartyListStyle::B:
    case PartyListStyle::C:
        rpt = library.rpt_PartyListReportA();
        break;
    case PartyListStyle::D:
        rpt = library.rpt_Parties_Report();
        break;
    }
    rpt->Database().SetDataSource(rows);
    if (c.style == PartyListStyle::D) {
        rpt->ReportTitle(str("Party Types And Parties List."));
        rpt->FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
        rpt->FormulaFields().Item(2).Text = frame::AppSettings.LetterHeadFooter;
        rpt->FormulaFields().Item(3).Text = false;
    } else {
        // With no sector chosen, the remarks are asked for with 0.
        rpt->ReportTitle(frame::GetSectorRemarks(c.sector.value_or(0)));
        setUrduFormulas(*rpt, creditListHeading());
    }
    return rpt;
}

} // namespace reports::trade
