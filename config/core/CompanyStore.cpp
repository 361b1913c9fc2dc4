/*
 * Reads, checks and writes the company's single CompanyInfo row. A caller loads the profile, keeps
 * its change count, lets the edited texts be checked and hands texts and count to the save, where
 * frame::saveOneRow decides between adding, rewriting and refusing. The save does not look for
 * missing texts itself, so checkCompanyProfile() has to come first.
 */
#include "config/core/CompanyStore.h"

#include "frame/core/MasterRecords.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"

namespace config {

std::optional<CompanyProfile> loadCompanyProfile() {
    const db::Recordset rs =
        db::Recordset::open(QStringLiteral("SELECT * FROM CompanyInfo ORDER BY CompanyInfoID"));
    if (rs.isEmpty())
        return std::nullopt;
    // The values go to CompanyProfile's fields by position. The first five are all QString, so a
    // swap here or in the struct would compile and put a text in the wrong box.
    return CompanyProfile{
        rs.text(QStringLiteral("CompanyName")),          rs.text(QStringLiteral("LetterHeadFooter")),
        rs.text(QStringLiteral("ContactName")),          rs.text(QStringLiteral("CompanyNameUrdu")),
        rs.text(QStringLiteral("LetterHeadFooterUrdu")), rs.integer(frame::kChangeCount)};
}

std::optional<frame::Refusal> checkCompanyProfile(const CompanyProfile& profile) {
    // Tested trimmed because the save trims too: a name of three blanks would be stored as an
    // empty one, so it counts as missing.
    if (profile.companyName.trimmed().isEmpty())
        return frame::Refusal{QStringLiteral("Company Name is missing..."),
                              {},
                              frame::MessageIcon::Information,
                              QStringLiteral("txt_CompanyName")};
    if (profile.letterHeadFooter.trimmed().isEmpty())
        return frame::Refusal{QStringLiteral("Company address or Report Footer is missing..."),
                              {},
                              frame::MessageIcon::Information,
                              QStringLiteral("txt_ReportFooter")};
    return std::nullopt;
}

std::optional<frame::Refusal> saveCompanyProfile(const CompanyProfile& profile,
                                                 std::optional<qint64> seenChanges) {
    // Bound by position in both statements below, so this order must match both column lists.
    const QVariantList values{profile.companyName.trimmed(), profile.letterHeadFooter.trimmed(),
                              profile.contactName.trimmed(), profile.companyNameUrdu.trimmed(),
                              profile.letterHeadFooterUrdu.trimmed()};
    // The table holds one row: the first save adds it, every later one rewrites it.
    return frame::saveOneRow(
        QStringLiteral("CompanyInfo"), QStringLiteral("CompanyInfoID"), seenChanges, [&](bool exists) {
            // There is no WHERE: the rewrite relies on the table holding one row and would give
            // any further row the same texts.
            if (exists)
                db::exec(QStringLiteral(
                             "UPDATE CompanyInfo SET CompanyName = ?, LetterHeadFooter = ?, ContactName = ?, "
                             "CompanyNameUrdu = ?, LetterHeadFooterUrdu = ?"),
                         values);
            else
                db::exec(
                    QStringLiteral("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter, ContactName, "
                                   "CompanyNameUrdu, LetterHeadFooterUrdu) VALUES (?, ?, ?, ?, ?)"),
                    values);
        });
}

} // namespace config
