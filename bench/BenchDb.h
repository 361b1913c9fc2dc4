#pragma once
// What both benchmark programs share: opening the book named on the command line.
#include "platform/db/Db.h"

#include <QStringList>

namespace bench {

// "FILE" (SQLite) or "--pg host=…;port=…;user=…;database=…" (PostgreSQL) among the arguments;
// the options it used are removed from args. Returns false when neither is given.
inline bool connectionFromArgs(QStringList& args, db::ConnectionSettings& out) {
    const qsizetype pg = args.indexOf(QStringLiteral("--pg"));
    if (pg >= 0 && pg + 1 < args.size()) {
        out = db::ConnectionSettings{};
        out.driver = db::Driver::PostgreSQL;
        out.host = QStringLiteral("localhost");
        for (const QString& part : args[pg + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype eq = part.indexOf(QLatin1Char('='));
            if (eq <= 0)
                continue;
            const QString key = part.left(eq).trimmed();
            const QString value = part.mid(eq + 1).trimmed();
            if (key == QLatin1String("host"))
                out.host = value;
            else if (key == QLatin1String("port"))
                out.port = value.toInt();
            else if (key == QLatin1String("user"))
                out.user = value;
            else if (key == QLatin1String("database"))
                out.database = value;
        }
        args.remove(pg, 2);
        return true;
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!args[i].startsWith(QLatin1String("--"))) {
            out = db::ConnectionSettings{};
            out.driver = db::Driver::SQLite;
            out.sqliteFile = args[i];
            args.remove(i);
            return true;
        }
    }
    return false;
}

} // namespace bench
