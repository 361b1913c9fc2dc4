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
};

// The longest entries the window takes.
inline constexpr int kCompanyNameLength = 60;
inline constexpr int kFooterLength = 150;
inline constexpr int kContactLength = 50;

// The first row; nullopt when the table is empty. Throws db::DbError.
std::optional<CompanyProfile> loadCompanyProfile();

// The name and the footer must be given; the refusal names the box to focus.
std::optional<frame::Refusal> checkCompanyProfile(const CompanyProfile& profile);

// Adds the row when the table is empty, else updates it; every text trimmed. Throws db::DbError.
void saveCompanyProfile(const CompanyProfile& profile);

} // namespace config
