#pragma once
// The lists of master data: transporters, regions with their areas or sectors, and parties.
#include "reports/trade/core/TradeReport.h"

#include <memory>
#include <optional>

namespace reports::trade {

Statement transporterQuery();
// The transporters list; nullptr when there is no carrier. Throws db::DbError.
std::unique_ptr<report::Report> transporterReport();

// ---- Regions with their areas, sectors with their areas and regions -------------------------------

struct RegionListChoice {
    bool sectors = false;   // the sector variant
    bool summarize = false; // region variant: every region, areas or not, and no filter
    std::optional<qint64> region, area, sector;
};

Statement regionListQuery(const RegionListChoice& choice);
std::unique_ptr<report::Report> regionListReport(const RegionListChoice& choice);

// ---- Parties list ----------------------------------------------------------------------------------

enum class PartyListStyle { A, B, C, D };
// The items of the "Disc. :" list: "All"; "Yes" keeps the active parties, "No" the discontinued.
enum class Discontinued { All, Yes, No };

struct PartyListChoice {
    PartyListStyle style = PartyListStyle::A;
    Discontinued discontinued = Discontinued::Yes;
    std::optional<qint64> region, area, sector, partyType;
    int counter = 0; // style C: the blank rows after each copy are counter - 1
};

// The largest counter: the blank rows are numbered by a 16-bit whole number.
inline constexpr int kMaxCounter = 32767;
// The counter a text gives: the number it begins with, rounded half to even; nullopt above
// kMaxCounter.
std::optional<int> counterOf(const QString& text);

Statement partyListQuery(const PartyListChoice& choice);
// The list's rows: for style C the parties twice, each copy followed by its blank rows.
report::Rows partyListRows(const PartyListChoice& choice);
std::unique_ptr<report::Report> partyListReport(const PartyListChoice& choice);

} // namespace reports::trade
