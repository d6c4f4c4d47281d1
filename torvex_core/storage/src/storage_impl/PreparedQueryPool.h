#pragma once

#include "storage_impl/StorageFailure.h"

#include <QHash>

#include <cstddef>
#include <memory>

class QSqlDatabase;
class QSqlQuery;
struct sqlite3_stmt;

namespace storage_impl {

class TransactionAutomator;

// One prepared, forward-only query per statement literal, keyed by the literal's address; texts built per
// call cannot enter, since only character arrays are taken. Every statement that does not begin with
// "SELECT " first makes sure the turn's transaction is open.
class PreparedQueryPool
{
public:
    explicit PreparedQueryPool(QSqlDatabase *database);
    // Commits the open transaction before the queries and statements go.
    ~PreparedQueryPool();
    PreparedQueryPool(const PreparedQueryPool &) = delete;
    PreparedQueryPool &operator=(const PreparedQueryPool &) = delete;

    template <std::size_t N>
    QSqlQuery *preparedQuery(const char (&sql)[N])
    {
        return preparedQueryAt(sql, SourceLocation::current());
    }

    // The literal prepared on the connection's own SQLite handle, once, for the hot reads and one-row writes:
    // Qt's driver would copy every column into a QVariant and allocate its bound list and error objects on each
    // run, which costs a point lookup more than the work itself. Finalized before the connection closes.
    template <std::size_t N>
    sqlite3_stmt *nativeStatement(const char (&sql)[N])
    {
        return nativeStatementAt(sql, SourceLocation::current());
    }

    // Exactly "SELECT " at the start, upper case and one blank; a null text is not one.
    static bool isReadingStatement(const char *sql);

    QSqlDatabase *database() const { return m_database; }
    TransactionAutomator *transactionAutomator() const { return m_transactionAutomator.get(); }

private:
    QSqlQuery *preparedQueryAt(const char *sql, const SourceLocation &location);
    sqlite3_stmt *nativeStatementAt(const char *sql, const SourceLocation &location);

    QSqlDatabase *m_database;
    QHash<const char *, QSqlQuery *> m_queries;
    QHash<const char *, sqlite3_stmt *> m_nativeStatements;
    std::unique_ptr<TransactionAutomator> m_transactionAutomator;
};

} // namespace storage_impl
