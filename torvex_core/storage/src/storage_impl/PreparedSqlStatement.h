#pragma once

#include "storage_impl/SqlStatement.h"

#include <QByteArrayView>

namespace storage_impl {

// A statement prepared on a connection's SQLite handle and finalized with this object, before the connection
// closes. Preparing fails without a throw: the owner words the failure for its caller.
class PreparedSqlStatement
{
public:
    PreparedSqlStatement(sqlite3 *connection, QByteArrayView sql);
    ~PreparedSqlStatement();
    PreparedSqlStatement(PreparedSqlStatement &&other) noexcept;
    PreparedSqlStatement &operator=(PreparedSqlStatement &&other) = delete;
    PreparedSqlStatement(const PreparedSqlStatement &) = delete;
    PreparedSqlStatement &operator=(const PreparedSqlStatement &) = delete;

    // Prepares, runs and finalizes a text without rows (a pragma, BEGIN, COMMIT): the failure as the driver's
    // QSqlQuery::exec() words it, or an invalid error.
    static QSqlError runOnce(sqlite3 *connection, QByteArrayView sql);

    // No statement: the text failed to prepare, or holds none.
    bool isNull() const { return m_statement == nullptr; }
    // The driver's words for a failure to prepare.
    QSqlError prepareError() const;
    sqlite3 *connection() const { return m_connection; }
    SqlStatement statement() const { return SqlStatement(m_statement); }
    // Hands the statement over to a new owner, which finalizes it.
    sqlite3_stmt *release();

private:
    sqlite3 *m_connection;
    sqlite3_stmt *m_statement = nullptr;
    int m_status;
};

} // namespace storage_impl
