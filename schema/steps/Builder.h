#pragma once
// Collects a step's statements in order. Shared by every step so that each step file holds only
// its own DDL and seed rows.
#include "schema/Steps.h"

#include <utility>

namespace schema::steps {

class Builder {
public:
    explicit Builder(db::Driver driver) : m_driver(driver) {}

    // A statement whose "%1" stands for the table's generated key column.
    void keyed(const char* key, const char* sql) {
        add(QString::fromLatin1(sql).arg(keyColumn(QString::fromLatin1(key), m_driver)));
    }
    void add(const QString& sql, const QVariantList& params = {}) { m_out.push_back({sql, params}); }
    void add(const char* sql, const QVariantList& params = {}) { add(QString::fromLatin1(sql), params); }

    std::vector<Statement> take() { return std::move(m_out); }

private:
    db::Driver m_driver;
    std::vector<Statement> m_out;
};

} // namespace schema::steps
