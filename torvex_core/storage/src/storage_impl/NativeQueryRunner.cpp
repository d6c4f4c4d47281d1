/*
 * Turns SQLite status codes into thrown storage failures for the native path. The header's
 * templates call these checks in a fixed order: the value count before any bind, then the status
 * of each bind, then that of the last step. Every text is built through a QSqlError, so it goes
 * through the same formatter as an error reported by Qt.
 */
#include "storage_impl/NativeQueryRunner.h"

#include "storage_impl/SqlErrorToString.h"

#include <QCoreApplication>
#include <QSqlError>

namespace storage_impl {

namespace {

// The error as Qt's SQLite driver words it: its own text, the connection's message and the result code.
QString driverWordedError(sqlite3_stmt *statement, const char *driverText, QSqlError::ErrorType type, int status)
{
    // SQLite keeps only the message of the connection's latest call, so it is read before another
    // call can replace it, and QString copies it.
    const QString databaseText(static_cast<const QChar *>(sqlite3_errmsg16(sqlite3_db_handle(statement))));
    return sqlErrorToString(QSqlError(QCoreApplication::translate("QSQLiteResult", driverText), databaseText, type,
                                      QString::number(status)));
}

} // namespace

void NativeQueryRunner::checkCount(const CalledStatement &called, int valueCount)
{
    if (sqlite3_bind_parameter_count(called.statement) != valueCount) {
        StorageFailure::raise(sqlErrorToString(QSqlError(QCoreApplication::translate("QSQLiteResult",
                                                                                     "Parameter count mismatch"),
                                                         QString(), QSqlError::StatementError)),
                              called.location);
    }
}

void NativeQueryRunner::checkBound(const CalledStatement &called, int status)
{
    if (status != SQLITE_OK) {
        StorageFailure::raise(
            driverWordedError(called.statement, "Unable to bind parameters", QSqlError::StatementError, status),
            called.location);
    }
}

void NativeQueryRunner::checkDone(sqlite3_stmt *statement, int status, const SourceLocation &location)
{
    // A row counts as a failure too: a statement run through exec must yield none, while findOne
    // returns its row before reaching this check.
    if (status != SQLITE_DONE)
        StorageFailure::raise(driverWordedError(statement, "Unable to fetch row", QSqlError::ConnectionError, status),
                              location);
}

} // namespace storage_impl
