#pragma once

#include "storage_impl/SqlStatement.h"
#include "storage_impl/StorageFailure.h"

#include <QHash>

#include <cstddef>
#include <memory>

class QSqlDatabase;

namespace storage_impl {

class TransactionAutomator;

// One statement prepared on the connection's SQLite handle per statement literal, keyed by the literal's
// address; texts built per call cannot enter, since only character arrays are taken. Every statement that does
// not begin with "SELECT " first makes sure the turn's transaction is open. The statements run through
// StatementRunner and are finalized before the connection closes.
class StatementPool
{
public:
    explicit StatementPool(QSqlDatabase *database);
    // Commits the open transaction before the statements go.
    ~StatementPool();
    StatementPool(const StatementPool &) = delete;
    StatementPool &operator=(const StatementPool &) = delete;

    template <std::size_t N> SqlStatement statement(const char (&sql)[N])
    {
        return statementAt(sql, SourceLocation::current());
    }

    // Exactly "SELECT " at the start, upper case and one blank; a null text is not one.
    static bool isReadingStatement(const char *sql);

    QSqlDatabase *database() const { return m_database; }
    TransactionAutomator *transactionAutomator() const { return m_transactionAutomator.get(); }

private:
    SqlStatement statementAt(const char *sql, const SourceLocation &location);

    QSqlDatabase *m_database;
    QHash<const char *, sqlite3_stmt *> m_statements;
    std::unique_ptr<TransactionAutomator> m_transactionAutomator;
};

} // namespace storage_impl
