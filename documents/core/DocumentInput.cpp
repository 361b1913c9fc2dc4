#include "documents/core/DocumentInput.h"

#include "frame/core/MasterRecords.h"
#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"

namespace documents {

namespace {

using db::str;

struct Text {
    const char* column;
    int length;
    const char* field;
    const char* focus;
};

constexpr Text kHeaderTexts[] = {{"Type", 20, "Type", ""},
                                 {"BillNo", 50, "Bill No", "txt_BillNo"},
                                 {"BilityNo", 50, "Bility No", "txt_BilityNo"},
                                 {"VehicleNo", 50, "Vehicle No", "txt_VehicleNo"},
                                 {"Description", 255, "Description", "txt_description"},
                                 {"CustomerName", 100, "Customer Name", "txt_CustomerName"}};

constexpr Text kLineTexts[] = {
    {"InOrOut", 3, "In or Out", ""}, {"LotNo", 50, "Lot No", ""}, {"DVehicleNo", 50, "Vehicle No", ""}};

[[noreturn]] void refuse(const QString& message, const char* focus) {
    throw InputRefused(
        {message, str("Saving Validation"), frame::MessageIcon::Information, QString::fromLatin1(focus)});
}

// `suffix` follows each field's name ("of line 2").
template <std::size_t N>
void checkTexts(const Fields& fields, const Text (&texts)[N], const QString& suffix) {
    QList<frame::TextColumn> columns;
    for (const Text& t : texts)
        columns.append({str(t.column), t.length, str(t.field) + suffix, str(t.focus)});
    QList<frame::MasterValue> values;
    for (qsizetype i = 0; i < fields.columns().size(); ++i)
        values.append({fields.columns().at(i), fields.values().at(i)});
    if (auto refused = frame::textRefusal(columns, values)) {
        refused->title = str("Saving Validation");
        throw InputRefused(*refused);
    }
}

bool isEmptyKey(const QVariant& value) {
    return value.isNull() || !value.isValid() || value.toLongLong() == 0;
}

} // namespace

void checkInput(const Fields& header, const QList<Fields>& lines) {
    checkTexts(header, kHeaderTexts, QString());
    if (header.value(str("SalesVNo")).toLongLong() > ledger::kHighestNumber)
        refuse(
            str("This V.No is too large: the highest a document can take is %1.").arg(ledger::kHighestNumber),
            "txt_VNo");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Fields& line = lines.at(i);
        checkTexts(line, kLineTexts, str(" of line %1").arg(i + 1));
        const QVariant product = line.value(str("ProductID"));
        if (isEmptyKey(product))
            refuse(str("Line %1 names no product; please choose one.").arg(i + 1), "txt_ProductCode");
        if (db::scalar(str("SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductID = ?"),
                       {product.toLongLong()})
                .toLongLong() == 0)
            refuse(
                str("The product of line %1 no longer exists; another user may have deleted it.").arg(i + 1),
                "txt_ProductCode");
    }
}

void checkDrawnNumber(qint64 number) {
    if (number > ledger::kHighestNumber)
        refuse(str("This series has no V.No left: the highest a document can take is %1.")
                   .arg(ledger::kHighestNumber),
               "txt_VNo");
}

} // namespace documents
