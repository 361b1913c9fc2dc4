/*
 * Writes single rows of the master tables, each inside a transaction that is committed only when
 * its checks have passed. The public insert, update and delete hand a private function for one
 * attempt to runAgainIfCrossed(), together with the constraint error to expect and the answer for
 * it. Within an attempt the order matters: the employee's right, then the hold or claim on an
 * existing row, then the rules, the caller's hooks and the statement. Leaving before the commit
 * undoes everything, the hooks' writes included.
 */
#include "frame/core/MasterRecords.h"

#include "frame/core/CrossedWrite.h"
#include "frame/core/Rights.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Texts.h"
#include "platform/db/Transaction.h"

#include <QSqlRecord>

#include <QRegularExpression>

namespace frame {

namespace {

// Names can't be bound as ? values, so they are checked here before being pasted into a statement;
// "Party Name" throws. The answer is the argument itself by reference, so it lives no longer than
// that.
const QString& requireIdentifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw db::DbError(QStringLiteral("Not a table or column name: %1").arg(name));
    return name;
}

const QString kGone = QStringLiteral("The Record has been Deleted by another user meanwhile.");

} // namespace

// Only for a claim that failed: whatever is not Changed, RowClaim::Taken included, is answered as
// a deleted row.
Refusal claimRefusal(RowClaim claim, bool deleting) {
    if (claim == RowClaim::Changed)
        return changedMeanwhile(QStringLiteral("record"), deleting);
    return Refusal{kGone, {}, MessageIcon::Information, {}};
}

std::optional<Refusal> saveOneRow(const QString& table, const QString& keyColumn,
                                  std::optional<qint64> seenChanges,
                                  const std::function<void(bool exists)>& write) {
    const auto once = [&]() -> std::optional<Refusal> {
        db::Transaction tx;
        // Read inside the transaction, so that a second run looks at the table afresh. An invalid
        // value stands for an empty table.
        const QVariant key = db::scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1")
                                            .arg(requireIdentifier(keyColumn), requireIdentifier(table)));
        // What the window read and what is there now must agree. A row where it read none counts
        // as Changed, no row where it read one as Missing; if both are empty, the first row is
        // added.
        if (key.isValid() != seenChanges.has_value())
            return claimRefusal(key.isValid() ? RowClaim::Changed : RowClaim::Missing, false);
        if (key.isValid())
            if (const RowClaim claim = claimRow(table, keyColumn, key.toLongLong(), *seenChanges);
                claim != RowClaim::Taken)
                return claimRefusal(claim, false);
        write(key.isValid());
        tx.commit();
        return std::nullopt;
    };
    // Two workstations adding the first row at once: the second is refused as the other's row exists.
    return runAgainIfCrossed<std::optional<Refusal>>(once, &db::DbError::isUniqueViolation,
                                                     claimRefusal(RowClaim::Changed, false));
}

std::optional<Refusal> rightRefusal(const MasterTable& table, const QString& right) {
    if (table.menuKey.isEmpty())
        return std::nullopt;
    if (LoginDisabled(table.employeeCode))
        return Refusal{QStringLiteral("Your log-in has been disabled; nothing was changed."),
                       {},
                       MessageIcon::Critical,
                       {}};
    // The rights are one comma-separated text: "ADD NEW, EDIT" splits into "ADD NEW" and " EDIT",
    // and the trim below lets the second match. Case counts in the comparison.
    const QStringList words = GetUserRights(table.menuKey, table.employeeCode).split(QLatin1Char(','));
    for (const QString& word : words)
        if (word.trimmed() == right)
            return std::nullopt;
    return Refusal{QStringLiteral("You have no right to do this here; nothing was changed."),
                   {},
                   MessageIcon::Critical,
                   {}};
}

// The first broken rule answers, so the order of the list decides which message is shown. A NULL
// value breaks none, as = NULL is never true in SQL.
std::optional<Refusal> findDuplicate(const MasterTable& table, const QList<DuplicateRule>& rules,
                                     qint64 exceptKey) {
    const QString& t = requireIdentifier(table.table);
    const QString& k = requireIdentifier(table.key);
    for (const DuplicateRule& rule : rules) {
        // exceptKey also tells the kind of write: 0 is an insert and heeds onInsert, another key
        // is an update and heeds onUpdate.
        if (exceptKey == 0 ? !rule.onInsert : !rule.onUpdate)
            continue;
        const QString& c = requireIdentifier(rule.column);
        const QString same = rule.text ? QStringLiteral("UPPER(TRIM(%1)) = UPPER(TRIM(?))").arg(c)
                                       : QStringLiteral("%1 = ?").arg(c);
        // The last condition leaves out the row being edited, which would otherwise be its own
        // duplicate: saving row 7 with its code unchanged counts 0. On an insert, 0 leaves out no
        // row with a positive key.
        const QVariant found =
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 <> ?").arg(t, same, k),
                       {rule.value, exceptKey});
        if (found.toLongLong() > 0)
            return rule.refusal;
    }
    return std::nullopt;
}

std::optional<Refusal> findUsage(const QList<UsageRule>& rules, qint64 key) {
    for (const UsageRule& rule : rules) {
        const QVariant found =
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                           .arg(requireIdentifier(rule.table), requireIdentifier(rule.column)),
                       {key});
        if (found.toLongLong() > 0)
            return rule.refusal;
    }
    return std::nullopt;
}

// These rules are rows of a table, and each one that finds a use adds its message instead of
// ending the search. Two hits give "\r\nA\r\nB", so the text begins with a line break.
QString tableRulesInUse(const QString& table, const QString& keyColumn, qint64 key) {
    const db::Recordset rules = db::Recordset::open(
        QStringLiteral(
            "SELECT ForeignTableName, ForeignKey, ErrorMessage FROM TableRelationships "
            "WHERE UPPER(TRIM(TableName)) = UPPER(TRIM(?)) AND UPPER(TRIM(PrimaryKey)) = UPPER(TRIM(?))"),
        {table, keyColumn});
    // A rule's names are data and may differ in case from the real ones or match nothing. They are
    // looked up in the database's own lists first, because counting on a missing table would
    // throw.
    const QSqlDatabase database = db::shared();
    const QStringList tables = database.tables();
    QString message;
    for (int r = 0; r < rules.recordCount(); ++r) {
        const QString ruleTable = rules.at(r, QStringLiteral("ForeignTableName")).toString().trimmed();
        const QString ruleColumn = rules.at(r, QStringLiteral("ForeignKey")).toString().trimmed();
        QString foundTable;
        for (const QString& t : tables)
            if (t.compare(ruleTable, Qt::CaseInsensitive) == 0)
                foundTable = t;
        if (foundTable.isEmpty())
            continue;
        const QSqlRecord fields = database.record(foundTable);
        QString foundColumn;
        for (int f = 0; f < fields.count(); ++f)
            if (fields.fieldName(f).compare(ruleColumn, Qt::CaseInsensitive) == 0)
                foundColumn = fields.fieldName(f);
        if (foundColumn.isEmpty())
            continue;
        const QVariant count =
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                           .arg(requireIdentifier(foundTable), requireIdentifier(foundColumn)),
                       {key});
        if (count.toLongLong() > 0)
            message += QStringLiteral("\r\n") + rules.at(r, QStringLiteral("ErrorMessage")).toString();
    }
    return message;
}

namespace {

std::variant<qint64, Refusal> insertOnce(const MasterTable& table, const QList<MasterValue>& values,
                                         const QList<DuplicateRule>& rules, const WithinWrite& within) {
    // The three lists grow in step, so that the n-th ? belongs to the n-th column: values for Code
    // and Title give "(Code, Title) VALUES (?, ?)". At least one value is needed.
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (const MasterValue& v : values) {
        columns << requireIdentifier(v.column);
        marks << QStringLiteral("?");
        params << v.value;
    }
    db::Transaction tx;
    if (auto refused = rightRefusal(table, QStringLiteral("ADD NEW")))
        return *refused;
    if (auto refused = requiredRefusal(table.required, values))
        return *refused;
    if (auto refused = textRefusal(table.texts, values))
        return *refused;
    if (auto refused = findDuplicate(table, rules, 0))
        return *refused;
    const qint64 key =
        db::insertReturningId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                  .arg(requireIdentifier(table.table), columns.join(QStringLiteral(", ")),
                                       marks.join(QStringLiteral(", ")), requireIdentifier(table.key)),
                              params);
    // Runs while the transaction is open, so rows that refer to the new key can be written; a
    // refusal takes the inserted row back too. within.before is not used on an insert.
    if (within.after)
        if (auto refused = within.after(key))
            return *refused;
    tx.commit();
    return key;
}

// This and lostBy() keep two failures apart: a right or rule that forbids the write, and a row
// that is gone or changed. An answer with neither means the write was committed.
WriteAnswer refusedBy(std::optional<Refusal> refused) {
    return WriteAnswer{std::move(refused)};
}

WriteAnswer lostBy(Refusal lost) {
    WriteAnswer answer;
    answer.lost = std::move(lost);
    return answer;
}

WriteAnswer updateOnce(const MasterTable& table, qint64 key, const QList<MasterValue>& values,
                       const QList<DuplicateRule>& rules, const WithinWrite& within,
                       std::optional<qint64> seenChanges) {
    QStringList sets;
    QVariantList params;
    for (const MasterValue& v : values) {
        sets << requireIdentifier(v.column) + QStringLiteral(" = ?");
        params << v.value;
    }
    // The ? of the WHERE comes after those of the SET list, so the key must be bound last.
    params << key;
    db::Transaction tx;
    if (auto refused = rightRefusal(table, QStringLiteral("EDIT")))
        return refusedBy(refused);
    // First of the row's writes: a stale entry is refused before its checks or hooks write anything,
    // and the row is held against other writers until the commit.
    const RowClaim claim =
        seenChanges ? claimRow(table.table, table.key, key, *seenChanges) : RowClaim::Taken;
    // Without seenChanges the claim passes as Taken: a later save overwrites an earlier one, and a
    // row that has gone shows only in the UPDATE's row count below.
    if (claim != RowClaim::Taken)
        return lostBy(claimRefusal(claim, false));
    if (auto refused = requiredRefusal(table.required, values))
        return refusedBy(refused);
    if (auto refused = textRefusal(table.texts, values))
        return refusedBy(refused);
    if (auto refused = findDuplicate(table, rules, key))
        return refusedBy(refused);
    if (within.before)
        if (auto refused = within.before(key))
            return refusedBy(refused);
    // With seenChanges the counting is left to claimRow(), so the change is counted here only when
    // no claim was made. The piece holds no ?, and the bound values still line up.
    if (!seenChanges)
        sets << kChangeCount + QStringLiteral(" = ") + kChangeCount + QStringLiteral(" + 1");
    const int changed = db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                     .arg(requireIdentifier(table.table), sets.join(QStringLiteral(", ")),
                                          requireIdentifier(table.key)),
                                 params);
    // No row met the key, so it was removed meanwhile. Returning here also undoes what
    // within.before has written.
    if (changed != 1)
        return lostBy(claimRefusal(RowClaim::Missing, false));
    if (within.after)
        if (auto refused = within.after(key))
            return refusedBy(refused);
    tx.commit();
    return {};
}

// The guards run before within.before, so a usage rule still finds the dependent rows which that
// hook is about to remove, and refuses the delete because of them.
WriteAnswer deleteOnce(const MasterTable& table, qint64 key, const QList<UsageRule>& usage, bool tableRules,
                       const WithinWrite& within, std::optional<qint64> seenChanges) {
    db::Transaction tx;
    if (auto refused = rightRefusal(table, QStringLiteral("DELETE")))
        return refusedBy(refused);
    // Held before the guards: a document saved meanwhile that names the row is waited for and then
    // found by them; one saved after waits for this delete and finds the row gone.
    if (!db::holdRow(requireIdentifier(table.table), requireIdentifier(table.key), key, db::Hold::Deleting))
        return lostBy(claimRefusal(RowClaim::Missing, true));
    if (seenChanges)
        if (const RowClaim claim = claimRow(table.table, table.key, key, *seenChanges);
            claim != RowClaim::Taken)
            return lostBy(claimRefusal(claim, true));
    if (tableRules) {
        const QString inUse = tableRulesInUse(table.table, table.key, key);
        if (!inUse.isEmpty())
            return refusedBy(Refusal{inUse, {}, MessageIcon::Critical, {}});
    }
    if (auto refused = findUsage(usage, key))
        return refusedBy(refused);
    if (within.before)
        if (auto refused = within.before(key))
            return refusedBy(refused);
    const int changed = db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                     .arg(requireIdentifier(table.table), requireIdentifier(table.key)),
                                 {key});
    if (changed != 1)
        return lostBy(claimRefusal(RowClaim::Missing, true));
    if (within.after)
        if (auto refused = within.after(key))
            return refusedBy(refused);
    tx.commit();
    return {};
}

// Answers a unique violation that findDuplicate() could not foresee, when the other row was
// committed between the check and the write.
const Refusal kSavedMeanwhile{
    QStringLiteral("Another user saved a record with the same code or name meanwhile; "
                   "nothing was saved."),
    {},
    MessageIcon::Information,
    {}};

} // namespace

// The texts are read as Latin-1, so a literal with letters outside it, such as Urdu, would come
// out garbled.
RequiredValue requiredValue(const char* column, Required kind, const char* message, const char* title,
                            const char* focus) {
    return {QString::fromLatin1(column), kind,
            Refusal{QString::fromLatin1(message), QString::fromLatin1(title), MessageIcon::Information,
                    QString::fromLatin1(focus)}};
}

// The outer loop goes over the rules, so the first message follows the validation list and not the
// order of the values passed in.
std::optional<Refusal> requiredRefusal(const QList<RequiredValue>& required,
                                       const QList<MasterValue>& values) {
    for (const RequiredValue& rule : required)
        for (const MasterValue& v : values) {
            if (v.column.compare(rule.column, Qt::CaseInsensitive) != 0)
                continue;
            // "  " fails Text; 0 and -1 fail Key, and so does a text that is no number, since
            // toLongLong() gives 0 for it. Value fails on NULL alone and accepts 0 and blanks.
            const bool none = v.value.isNull() ||
                              (rule.kind == Required::Text && v.value.toString().trimmed().isEmpty()) ||
                              (rule.kind == Required::Key && v.value.toLongLong() <= 0);
            if (none)
                return rule.refusal;
        }
    return std::nullopt;
}

// Each run of the lambda opens its own transaction and checks again. The hooks in `within` may
// therefore be called more than once and should keep their effects in the database.
std::variant<qint64, Refusal> insertMaster(const MasterTable& table, const QList<MasterValue>& values,
                                           const QList<DuplicateRule>& rules, const WithinWrite& within) {
    return runAgainIfCrossed<std::variant<qint64, Refusal>>(
        [&] { return insertOnce(table, values, rules, within); }, &db::DbError::isUniqueViolation,
        kSavedMeanwhile);
}

// A unique violation comes back as refused and not as lost: the row is still there, but its new
// code or name is taken.
WriteAnswer updateMaster(const MasterTable& table, qint64 key, const QList<MasterValue>& values,
                         const QList<DuplicateRule>& rules, const WithinWrite& within,
                         std::optional<qint64> seenChanges) {
    return runAgainIfCrossed<WriteAnswer>(
        [&] { return updateOnce(table, key, values, rules, within, seenChanges); },
        &db::DbError::isUniqueViolation, refusedBy(kSavedMeanwhile));
}

// A delete meets foreign keys, not unique ones. A reference that no rule lists is stopped by the
// database and told with this general message.
WriteAnswer deleteMaster(const MasterTable& table, qint64 key, const QList<UsageRule>& usage, bool tableRules,
                         const WithinWrite& within, std::optional<qint64> seenChanges) {
    return runAgainIfCrossed<WriteAnswer>(
        [&] { return deleteOnce(table, key, usage, tableRules, within, seenChanges); },
        &db::DbError::isForeignKeyViolation,
        refusedBy(Refusal{QStringLiteral("This Record is in use by another record and can't be deleted."),
                          {},
                          MessageIcon::Critical,
                          {}}));
}

// Here the outer loop goes over the values, so the first problem follows their order. NULLs are
// passed over, and a column without a TextColumn is not measured.
std::optional<Refusal> textRefusal(const QList<TextColumn>& texts, const QList<MasterValue>& values) {
    for (const MasterValue& v : values)
        for (const TextColumn& text : texts)
            if (!v.value.isNull() && text.column.compare(v.column, Qt::CaseInsensitive) == 0)
                if (const auto problem = db::textProblem(v.value.toString(), text.length, text.field))
                    return Refusal{*problem, QStringLiteral("Save Validation"), MessageIcon::Information,
                                   text.focus};
    return std::nullopt;
}

// MAX over no rows is NULL and gives 1. Gaps are not filled: 1, 2 and 5 give 6. This only reads;
// the number is taken once the caller has written it.
qint64 nextNumber(const QString& table, const QString& column) {
    const QVariant top = db::scalar(
        QStringLiteral("SELECT MAX(%1) FROM %2").arg(requireIdentifier(column), requireIdentifier(table)));
    return top.isNull() ? 1 : top.toLongLong() + 1;
}

} // namespace frame
