#pragma once
// The company's one row (CompanyInfo): its names and report footers in English and Urdu, and a
// contact person. Texts are stored as typed, trimmed; a reader takes them as values.
#include "frame/core/Refusal.h"

#include <QString>
#include <optional>

namespace config {

struct CompanyProfile {
    QString companyName;
    QString letterHeadFooter;
    QString contactName;
    QString companyNameUrdu;
    QString letterHeadFooterUrdu;
    qint64 changeCount = 0; // the row's ChangeCount as read
};

// The longest entries the window takes.
inline constexpr int kCompanyNameLength = 60;
inline constexpr int kFooterLength = 150;
inline constexpr int kContactLength = 50;

// The first row; nullopt when the table is empty. Throws db::DbError.
std::optional<CompanyProfile> loadCompanyProfile();

// The name and the footer must be given; the refusal names the box to focus.
std::optional<frame::Refusal> checkCompanyProfile(const CompanyProfile& profile);

// Adds the row when the table is empty, else updates it; every text trimmed. `seenChanges` is the
// count read with the row, nothing when the table was read empty: a row another workstation added,
// changed or removed since is refused (changedMeanwhile()) and nothing is written. Throws db::DbError.
std::optional<frame::Refusal> saveCompanyProfile(const CompanyProfile& profile,
                                                 std::optional<qint64> seenChanges);

} // namespace config
