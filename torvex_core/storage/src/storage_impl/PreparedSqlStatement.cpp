/*
 * Owns one SQLite statement from prepare to finalize or release, and keeps the prepare status so
 * that a failure can be worded later.
 */
#include "storage_impl/PreparedSqlStatement.h"

#include <utility>

namespace storage_impl {

// The prepare writes m_statement while m_status is being initialized. This relies on m_statement
// being declared first: otherwise its nullptr default would run afterwards and wipe out the new
// statement.
PreparedSqlStatement::PreparedSqlStatement(sqlite3 *connection, QByteArrayView sql)
    : m_connection(connection)
    , m_status(sqlite3_prepare_v2(connection, sql.data(), int(sql.size()), &m_statement, nullptr))
{
    if (m_status != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

PreparedSqlStatement::~PreparedSqlStatement()
{
    sqlite3_finalize(m_statement);
}

// The source is left with null, so its destructor finalizes nothing.
PreparedSqlStatement::PreparedSqlStatement(PreparedSqlStatement &&other) noexcept
    : m_connection(other.m_connection)
    , m_statement(std::exchange(other.m_statement, nullptr))
    , m_status(other.m_status)
{
}

QSqlError PreparedSqlStatement::runOnce(sqlite3 *connection, QByteArrayView sql)
{
    const PreparedSqlStatement prepared(connection, sql);
    if (prepared.isNull())
        return prepared.prepareError();
    return prepared.statement().tryExecute();
}

QSqlError PreparedSqlStatement::prepareError() const
{
    return SqlStatement::driverError(m_connection, "Unable to execute statement", QSqlError::StatementError, m_status);
}

sqlite3_stmt *PreparedSqlStatement::release()
{
    return std::exchange(m_statement, nullptr);
}

} // namespace storage_impl
