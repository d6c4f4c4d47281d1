#pragma once

#include "storage_impl/StorageFailure.h"

#include <QVariant>

#include <initializer_list>

class QSqlQuery;
struct sqlite3_stmt;

namespace storage_impl {

// One run of the SQLite statement under a prepared query, bound and stepped through the C API, and the first
// row it gave. Qt's driver describes every column anew and allocates its bound list and error objects on each
// run, which costs a point lookup or a one-row write more than the work itself; here the values are bound, the
// columns read and the failures reported as the driver does.
class SqliteRow
{
public:
    // Binds the values by position (integers, text and bytes; a null text or byte array binds NULL) and steps
    // once; a failure resets the statement and raises the driver's error text.
    SqliteRow(const QSqlQuery &query, std::initializer_list<QVariant> values,
              const SourceLocation &location = SourceLocation::current());
    // Resets the statement and drops its bindings, so that it holds neither a read lock nor the callers' buffers.
    ~SqliteRow();
    SqliteRow(const SqliteRow &) = delete;
    SqliteRow &operator=(const SqliteRow &) = delete;

    // False when the statement gave no row, as a write never does.
    bool isValid() const { return m_isValid; }
    // The column as QSqlQuery::value gives it on this row.
    QVariant value(int column) const;

private:
    sqlite3_stmt *m_statement;
    bool m_isValid = false;
};

} // namespace storage_impl
