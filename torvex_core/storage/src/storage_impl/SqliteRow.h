#pragma once

#include "storage_impl/StorageFailure.h"

#include <QVariant>

#include <initializer_list>

class QSqlQuery;
struct sqlite3_stmt;

namespace storage_impl {

// The first row of the SQLite statement under a prepared query, bound and stepped through the C API. Qt's
// driver describes every column anew and allocates its error objects on each run, which costs a point lookup
// more than the lookup; here the values and the failure text are the ones the driver gives.
class SqliteRow
{
public:
    // Binds the integer keys in order and steps once; a failure resets the statement and raises the driver's
    // error text.
    SqliteRow(const QSqlQuery &query, std::initializer_list<qint64> keys,
              const SourceLocation &location = SourceLocation::current());
    // Resets the statement, so that it holds no read lock between calls.
    ~SqliteRow();
    SqliteRow(const SqliteRow &) = delete;
    SqliteRow &operator=(const SqliteRow &) = delete;

    // False when the statement gave no row.
    bool isValid() const { return m_isValid; }
    // The column as QSqlQuery::value gives it on this row.
    QVariant value(int column) const;

private:
    sqlite3_stmt *m_statement;
    bool m_isValid = false;
};

} // namespace storage_impl
