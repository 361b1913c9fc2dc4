#pragma once
// Every kind's browse set as its window counts it (the database's kept counts) against the set's rows
// counted, in every session of the book and in all sessions together.
#include "documents/core/DocumentKinds.h"
#include "frame/core/Navigator.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace keptcounts {

// The kind's kept count in the session (none: in every session).
inline qint64 keptCount(documents::KindId kind, const QVariant& session = {}) {
    const frame::BrowseQuery q = documents::kindBrowseQuery(kind, {}, session);
    return db::scalar(QStringLiteral("SELECT (") + q.KeptCount.Text + QStringLiteral(")"), q.KeptCount.Values)
        .toLongLong();
}

// The first kind and session whose kept count differs from its rows, with both figures; empty
// when every one agrees.
inline QString keptCountsApart() {
    QVariantList sessions{QVariant()};
    const db::Recordset rs = db::Recordset::open(QStringLiteral("SELECT SessionID FROM SessionInfo"));
    for (int r = 0; r < rs.recordCount(); ++r)
        sessions << rs.at(r, QStringLiteral("SessionID"));
    for (const documents::DocumentKind& kind : documents::documentKinds()) {
        for (const QVariant& session : sessions) {
            const frame::BrowseQuery q = documents::kindBrowseQuery(kind.id, {}, session);
            const qint64 kept = keptCount(kind.id, session);
            const qint64 rows =
                db::scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE ") + q.Where.Text,
                           q.Where.Values)
                    .toLongLong();
            if (kept != rows)
                return QStringLiteral("%1 in session %2: kept %3, rows %4")
                    .arg(kind.numberPrefix, session.isNull() ? QStringLiteral("(any)") : session.toString())
                    .arg(kept)
                    .arg(rows);
        }
    }
    return {};
}

// The kept rows that differ from the documents counted by type, session (0: none) and place in a
// summary, as "Type/session/in summary/own master: kept, rows"; a kept row of 0 stands for none.
inline QStringList keptRowsApart() {
    const auto rows = [](const QString& sql) {
        QMap<QString, qint64> out;
        const db::Recordset rs = db::Recordset::open(sql);
        for (int r = 0; r < rs.recordCount(); ++r)
            if (const qint64 n = rs.at(r, 4).toLongLong())
                out.insert(QStringLiteral("%1/%2/%3/%4")
                               .arg(rs.at(r, 0).toString())
                               .arg(rs.at(r, 1).toLongLong())
                               .arg(rs.at(r, 2).toLongLong())
                               .arg(rs.at(r, 3).toLongLong()),
                           n);
        return out;
    };
    const QMap<QString, qint64> kept = rows(
        QStringLiteral("SELECT Type, SessionID, InSummary, OwnMaster, Documents FROM data_DocumentCounts"));
    const QMap<QString, qint64> counted = rows(
        QStringLiteral("SELECT Type, COALESCE(SessionID, 0), CASE WHEN DSRID IS NULL THEN 0 ELSE 1 END, "
                       "CASE WHEN DSRID = SalesID THEN 1 ELSE 0 END, COUNT(*) FROM data_SalesInfo "
                       "GROUP BY Type, COALESCE(SessionID, 0), CASE WHEN DSRID IS NULL THEN 0 ELSE 1 END, "
                       "CASE WHEN DSRID = SalesID THEN 1 ELSE 0 END"));
    QStringList apart;
    QStringList keys = kept.keys() + counted.keys();
    keys.removeDuplicates();
    for (const QString& key : keys)
        if (kept.value(key) != counted.value(key))
            apart << QStringLiteral("%1: kept %2, rows %3")
                         .arg(key)
                         .arg(kept.value(key))
                         .arg(counted.value(key));
    return apart;
}

} // namespace keptcounts
