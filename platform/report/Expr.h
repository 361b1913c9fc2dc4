#pragma once
// The small expression language of report definitions: conditions, computed values, totals'
// operands. Names are resolved to positions when a definition loads, so evaluation never
// looks anything up by name.
#include "platform/db/Currency.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace report {

// Resolves the names an expression may use; each returns a 0-based index or -1 when unknown.
struct NameScope {
    std::function<int(const QString&)> field;
    std::function<int(const QString&)> formula; // a name, or "4" for a position from 1
    std::function<int(const QString&)> total;
};

class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual QVariant field(int index) const = 0;
    virtual QVariant formula(int index) const = 0;
    virtual QVariant total(int index) const = 0;
    // The field as an exact amount, NULL as nought; none when it is not one. A context may keep
    // it for the row, so that sums of the same field read its text once.
    virtual std::optional<db::Currency> fieldAmount(int index) const;
    // What exactAmount() makes of the field: NULL is none here.
    virtual std::optional<db::Currency> fieldExact(int index) const;
    // The same two readings of a total; a context that holds its totals as amounts gives them
    // without writing and reading their texts.
    virtual std::optional<db::Currency> totalAmount(int index) const;
    virtual std::optional<db::Currency> totalExact(int index) const;
};

class Expr {
public:
    Expr() = default;
    // Throws ReportError naming the text and the fault.
    static Expr parse(const QString& text, const NameScope& scope);

    bool isEmpty() const { return !m_root; }
    // An empty expression evaluates to NULL.
    QVariant eval(const EvalContext& context) const;
    bool test(const EvalContext& context) const;
    // The value as the exact amount eval() would give it (NULL as nought), without making its
    // text; none where eval() would give anything else (a double, a text, an empty expression).
    std::optional<db::Currency> evalAmount(const EvalContext& context) const;
    // What exactAmount() makes of eval()'s value (NULL is none), worked out without its text
    // where it can be.
    std::optional<db::Currency> evalExact(const EvalContext& context) const;
    // The same; where it gives none, `value` is set to what eval() gives.
    std::optional<db::Currency> evalExact(const EvalContext& context, QVariant& value) const;
    // The field index when the whole expression is one field reference, else -1.
    int fieldRef() const;
    // The formula index when the whole expression is one formula reference, else -1.
    int formulaRef() const;
    // The value when the whole expression is a constant, worked out as it loaded; else null.
    const QVariant* constantValue() const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
};

// Truth of a value: true, a non-zero number, a text other than "", "0", "false".
bool truthy(const QVariant& value);
// A number read from a value for arithmetic: NULL is 0, a text gives the number it begins with.
double toNumber(const QVariant& value);
// True when the value is a number, or a text that is wholly a plain number; sets *out.
bool readsAsNumber(const QVariant& value, double* out);
// The same, given what exactAmount() made of the value.
bool readsAsNumber(const QVariant& value, const std::optional<db::Currency>& exact, double* out);
bool isNumericType(const QVariant& value);
// An amount known exactly: a whole number, or a text that is wholly a plain number with at most
// four decimals (money as the database and the callers hand it over). Not a double, not NULL.
std::optional<db::Currency> exactAmount(const QVariant& value);
// A double as the four-place amount it stands for: the amount it is or differs from by a REAL
// sum's residue (a few units in its last place); none when it has more places than four, as a
// rate of 17.66501 has, so that it is rounded once from its own value.
std::optional<db::Currency> doubleAmount(double value);
// An amount as it is shown: exactly when it is one, a double as doubleAmount() reads it.
std::optional<db::Currency> amountOf(const QVariant& value);

} // namespace report
