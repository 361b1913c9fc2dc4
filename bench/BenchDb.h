#pragma once
// What the benchmark programs share: reading their command line and opening the book it names.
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

struct RunOptions {
    int repeat = 0;    // 0: each program's own counts
    bool plans = true; // false with "--no-plans"
};

// The operations "--skip NAME" named: on the largest books a report of every line can take longer
// than a pass has, and its figure is measured apart.
inline QStringList& skippedOperations() {
    static QStringList names;
    return names;
}

// "--repeat N", "--no-plans" and every "--skip NAME" among the arguments, removed from args.
inline RunOptions runOptionsFromArgs(QStringList& args) {
    RunOptions options;
    for (qsizetype i; (i = args.indexOf(QStringLiteral("--skip"))) >= 0 && i + 1 < args.size();) {
        skippedOperations() << args[i + 1];
        args.remove(i, 2);
    }
    if (const qsizetype i = args.indexOf(QStringLiteral("--repeat")); i >= 0 && i + 1 < args.size()) {
        options.repeat = args[i + 1].toInt();
        args.remove(i, 2);
    }
    if (const qsizetype i = args.indexOf(QStringLiteral("--no-plans")); i >= 0) {
        options.plans = false;
        args.remove(i);
    }
    return options;
}

// "NAME N" among the arguments, removed from args; at least 1, `fallback` when not given.
inline int countFromArgs(QStringList& args, const QString& name, int fallback) {
    const qsizetype i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size())
        return fallback;
    const int count = qMax(1, args[i + 1].toInt());
    args.remove(i, 2);
    return count;
}

} // namespace bench
