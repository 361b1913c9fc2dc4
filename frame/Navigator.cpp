/*
 * Moves an entry form through the records of its browse query by building SQL around that query.
 * NavigateRecord() splits off the WHERE clause, turns the code into a key condition, then fetches
 * the row and measures the set again. The keys that one call leaves in the state decide the next
 * move, so a fresh state is first loaded with the newest record or a given key. Each piece of SQL
 * carries its values in the order of its question marks.
 */
#include "frame/Navigator.h"

#include "platform/ui/MsgBox.h"

#include <QRegularExpression>

namespace frame {

namespace {

// A piece of SQL with the values of its "?" in order.
struct Sql {
    QString text;
    QVariantList params;
};

// Names cannot be bound as values and go into the SQL text as they are, so one with blanks, dots
// or quotes throws before any query is built.
void requireIdentifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw db::DbError(QStringLiteral("Not a table or column name: %1").arg(name));
}

// Positions in the text that lie outside quoted literals.
QVector<bool> outsideQuotes(const QString& text) {
    QVector<bool> outside(text.size(), true);
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A doubled quote inside a literal flips the state twice, so the text after it still
        // counts as quoted; the quote marks themselves count as inside.
        if (text[i] == QLatin1Char('\''))
            quoted = !quoted;
        outside[i] = !quoted && text[i] != QLatin1Char('\'');
    }
    return outside;
}

qsizetype countPlaceholders(const QString& text) {
    const QVector<bool> outside = outsideQuotes(text);
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (outside[i] && text[i] == QLatin1Char('?'))
            ++n;
    return n;
}

// Where the WHERE clause starts (its leading blank), or -1.
qsizetype whereStart(const QString& query) {
    const QVector<bool> outside = outsideQuotes(query);
    const qsizetype n = query.size();
    // Seven characters are tested: a blank, the five letters and another blank, so a longer word
    // containing WHERE does not match.
    for (qsizetype i = 0; i + 7 <= n; ++i) {
        if (!outside[i] || !query[i].isSpace() || !query[i + 6].isSpace())
            continue;
        if (query.mid(i + 1, 5).compare(QLatin1String("WHERE"), Qt::CaseInsensitive) != 0)
            continue;
        // A WHERE of a sub-query is followed by more closing than opening parentheses.
        qsizetype open = 0, close = 0;
        // In "(SELECT a FROM b WHERE c = 1) d" the text from WHERE on has one closing parenthesis
        // too many, so the search goes on.
        for (qsizetype j = i; j < n; ++j) {
            if (!outside[j])
                continue;
            if (query[j] == QLatin1Char('('))
                ++open;
            else if (query[j] == QLatin1Char(')'))
                ++close;
        }
        if (open == close)
            return i;
    }
    return -1;
}

qint64 number(const QString& sql, const QVariantList& params, const char* field) {
    const db::Recordset rs = db::Recordset::open(sql, params);
    // MAX and MIN over no rows give one row holding NULL, which becomes 0 here just as a missing
    // row does.
    if (rs.isEmpty())
        return 0;
    const QVariant value = rs.value(QString::fromLatin1(field));
    return value.isNull() ? 0 : value.toLongLong();
}

// The text after " WHERE " of a clause found by FindWhereClause, kept whole in parentheses so
// that conditions added with AND bind to all of it.
QString conditionOf(const QString& whereClause) {
    return QLatin1Char('(') + whereClause.trimmed().mid(5).trimmed() + QLatin1Char(')');
}

} // namespace

bool FindWhereClause(const QString& query, QString& whereClause) {
    const qsizetype at = whereStart(query);
    if (at < 0)
        return false;
    whereClause = query.mid(at);
    return true;
}

void NavigateRecord(NavigationState& s, qint64 NavCode) {
    requireIdentifier(s.KeyTable);
    requireIdentifier(s.KeyField);
    const QString& T = s.KeyTable;
    const QString& K = s.KeyField;
    const QString key = T + QLatin1Char('.') + K;

    // The browse query split into the part before its WHERE clause and the clause's condition, each
    // with its own values: the clause is the query's last part, so its values are the last ones.
    QString where;
    const bool hasWhere = FindWhereClause(s.BaseQuery, where);
    Sql head{s.BaseQuery, s.BaseParams};
    Sql condition;
    if (hasWhere) {
        // With three values in all and two question marks in the clause, the head keeps the first
        // value and the condition takes the last two.
        const qsizetype own = countPlaceholders(where);
        head.text = s.BaseQuery.left(s.BaseQuery.size() - where.size());
        head.params = s.BaseParams.mid(0, s.BaseParams.size() - own);
        condition = {conditionOf(where), s.BaseParams.mid(s.BaseParams.size() - own)};
    }
    const bool filtered = !s.FilterQuery.trimmed().isEmpty();
    // Wrapped as a derived table, the filter query needs K only among its output columns and can
    // carry a WHERE of its own.
    const Sql filterIn{K + QStringLiteral(" IN (SELECT ") + K + QStringLiteral(" FROM (") + s.FilterQuery +
                           QStringLiteral(") NavFilter)"),
                       s.FilterParams};

    // The key condition.
    Sql C;
    // Finds the nearest key on one side under the same conditions as the set: with keys 3, 7 and 9
    // and 7 current, MIN over the keys above 7 gives 9. The values must follow the text: clause,
    // filter, current key.
    auto neighbour = [&](const char* aggregate, const char* comparison) {
        Sql sub{QStringLiteral("SELECT ") + QLatin1String(aggregate) + QLatin1Char('(') + K +
                    QStringLiteral(") FROM ") + T + QStringLiteral(" WHERE "),
                {}};
        if (hasWhere) {
            sub.text += condition.text + QStringLiteral(" AND ");
            sub.params += condition.params;
        }
        if (filtered) {
            sub.text += filterIn.text + QStringLiteral(" AND ");
            sub.params += filterIn.params;
        }
        sub.text += K + QLatin1String(comparison) + QLatin1Char('?');
        sub.params << s.CurrentKey;
        C = {key + QStringLiteral(" = (") + sub.text + QLatin1Char(')'), sub.params};
    };
    // With a filter no key condition is set, and the fetch below takes the whole filtered set in
    // key order.
    if (NavCode == kNavNewest) {
        if (!filtered) {
            C = {key + QStringLiteral(" = (SELECT MAX(") + K + QStringLiteral(") FROM ") + T +
                     (hasWhere ? QStringLiteral(" WHERE ") + condition.text : QString()) + QLatin1Char(')'),
                 condition.params};
        }
    } else if (NavCode == kNavFirst) {
        C = {key + QStringLiteral(" = ?"), {s.MinKey}};
    } else if (NavCode == kNavLast) {
        C = {key + QStringLiteral(" = ?"), {s.MaxKey}};
    } else if (NavCode == kNavNext) {
        // Tested against the bounds of the previous call and before anything is reset, so the
        // form's record and numbers stay as they are.
        if (s.CurrentKey >= s.MaxKey) {
            ui::MsgBox(QStringLiteral("You are at the Last Record..."), ui::MsgButtons::OK,
                       ui::MsgIcon::Information);
            return;
        }
        neighbour("MIN", " > ");
    } else if (NavCode == kNavPrevious) {
        if (s.CurrentKey <= s.MinKey) {
            ui::MsgBox(QStringLiteral("You are at the First Record..."), ui::MsgButtons::OK,
                       ui::MsgIcon::Information);
            return;
        }
        neighbour("MAX", " < ");
    } else {
        C = {key + QStringLiteral(" = ?"), {NavCode}};
    }

    // Cleared only now, because the conditions above had to copy the old keys first; an empty set
    // leaves these zeros standing.
    s.Position = 0;
    s.MaxKey = 0;
    s.MinKey = 0;
    s.CurrentKey = 0;

    s.TableCount = number(QStringLiteral("SELECT COUNT(*) AS RecCount FROM ") + T +
                              (hasWhere ? QStringLiteral(" WHERE ") + condition.text : QString()),
                          condition.params, "RecCount");

    // The navigation set Q and the fetch S, both as the head plus their conditions joined by AND.
    QList<Sql> conditions;
    if (hasWhere)
        conditions << condition;
    if (filtered)
        conditions << filterIn;
    auto compose = [&head](const QList<Sql>& parts) {
        Sql out = head;
        QStringList texts;
        for (const Sql& part : parts) {
            texts << part.text;
            out.params += part.params;
        }
        if (!texts.isEmpty())
            out.text += QStringLiteral(" WHERE ") + texts.join(QStringLiteral(" AND "));
        return out;
    };
    // Q leaves the key condition out, so the bounds and counts taken from it describe the whole
    // set and not just the fetched row.
    const Sql Q = compose(conditions);
    Sql S = Q;
    if (!C.text.isEmpty())
        S = compose(conditions + QList<Sql>{C});
    else
        S.text += QStringLiteral(" ORDER BY ") + key; // several rows: the form shows the lowest key first

    const QString set = QStringLiteral(" FROM (") + Q.text + QStringLiteral(") NavSet");
    s.SetCount = number(QStringLiteral("SELECT COUNT(*) AS RecCount") + set, Q.params, "RecCount");
    s.Records = db::Recordset::open(S.text, S.params);
    if (s.SetCount > 0) {
        s.MaxKey =
            number(QStringLiteral("SELECT MAX(") + K + QStringLiteral(") AS MxID") + set, Q.params, "MxID");
        s.MinKey =
            number(QStringLiteral("SELECT MIN(") + K + QStringLiteral(") AS MnID") + set, Q.params, "MnID");
        // A key asked for by number may lie outside the set; CurrentKey then stays 0 while the
        // bounds are still filled.
        if (!s.Records.isEmpty()) {
            s.Records.moveFirst();
            s.CurrentKey = s.Records.value(K).toLongLong();
        }
        // With keys 3, 7 and 9 and 7 current, two keys are not above it, so the position is 2.
        s.Position = number(QStringLiteral("SELECT COUNT(*) AS RecCount") + set + QStringLiteral(" WHERE ") +
                                K + QStringLiteral(" <= ?"),
                            Q.params + QVariantList{s.CurrentKey}, "RecCount");
    }
}

} // namespace frame
