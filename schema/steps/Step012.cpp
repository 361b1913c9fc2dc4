// Step 12: a book starts without a company profile, so that the company window opens ready for the
// first entry. The blank row the first step left behind goes; a profile with any text stays.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step012(db::Driver driver) {
    Builder b(driver);
    b.add("DELETE FROM CompanyInfo WHERE TRIM(COALESCE(CompanyName, '')) = '' "
          "AND TRIM(COALESCE(LetterHeadFooter, '')) = '' AND TRIM(COALESCE(ContactName, '')) = '' "
          "AND TRIM(COALESCE(CompanyNameUrdu, '')) = '' AND TRIM(COALESCE(LetterHeadFooterUrdu, '')) = ''");
    return b.take();
}

} // namespace schema::steps
