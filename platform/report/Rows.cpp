#include "platform/report/Rows.h"

#include "platform/db/Recordset.h"

#include <QFile>

namespace report {

Rows Rows::fromRecordset(const db::Recordset& recordset) {
    Rows out;
    const int columns = recordset.fieldCount();
    for (int c = 0; c < columns; ++c)
        out.columns << recordset.fieldName(c);
    out.rows.reserve(recordset.recordCount());
    for (int r = 0; r < recordset.recordCount(); ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << recordset.at(r, c);
        out.rows << row;
    }
    return out;
}

Rows Rows::fromRecordset(db::Recordset&& recordset) {
    Rows out;
    for (int c = 0; c < recordset.fieldCount(); ++c)
        out.columns << recordset.fieldName(c);
    out.rows = recordset.takeRows();
    return out;
}

Rows Rows::fromCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return parseCsv(QString::fromUtf8(file.readAll()));
}

Rows Rows::parseCsv(const QString& text) {
    QVector<QVariantList> records;
    QVariantList record;
    QString cell;
    bool quoted = false; // the cell began with a quote
    bool inQuotes = false;
    bool any = false; // anything seen on the current record
    auto endCell = [&] {
        record << ((cell.isEmpty() && !quoted) ? QVariant() : QVariant(cell));
        cell.clear();
        quoted = false;
    };
    auto endRecord = [&] {
        if (any) {
            endCell();
            records << record;
        }
        record.clear();
        any = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (inQuotes) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    cell += ch;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                cell += ch;
            }
            continue;
        }
        if (ch == QLatin1Char('"') && cell.isEmpty() && !quoted) {
            inQuotes = quoted = any = true;
        } else if (ch == QLatin1Char(',')) {
            any = true;
            endCell();
        } else if (ch == QLatin1Char('\n')) {
            endRecord();
        } else if (ch != QLatin1Char('\r') && !(ch == QChar(0xFEFF) && i == 0)) {
            cell += ch;
            any = true;
        }
    }
    endRecord();

    Rows out;
    if (records.isEmpty())
        return out;
    for (const QVariant& name : records.takeFirst())
        out.columns << name.toString();
    out.rows = std::move(records);
    return out;
}

} // namespace report
