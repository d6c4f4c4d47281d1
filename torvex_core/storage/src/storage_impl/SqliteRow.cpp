#include "storage_impl/SqliteRow.h"

#include "storage_impl/SqlErrorToString.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

namespace storage_impl {

namespace {

sqlite3_stmt *statementOf(const QSqlQuery &query)
{
    const QVariant handle = query.result()->handle();
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

// As the driver reports a failed step: a generic SQLITE_ERROR is replaced by the specific code the reset gives.
[[noreturn]] void raiseStepFailure(sqlite3_stmt *statement, int code, const SourceLocation &location)
{
    if (code == SQLITE_ERROR)
        code = sqlite3_reset(statement);
    const QSqlError error(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                          QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(sqlite3_db_handle(statement)))),
                          QSqlError::ConnectionError, QString::number(code));
    sqlite3_reset(statement);
    StorageFailure::raise(sqlErrorToString(error), location);
}

} // namespace

SqliteRow::SqliteRow(const QSqlQuery &query, std::initializer_list<qint64> keys, const SourceLocation &location)
    : m_statement(statementOf(query))
{
    if (sqlite3_bind_parameter_count(m_statement) != int(keys.size())) {
        StorageFailure::raise(sqlErrorToString(QSqlError(
                                  QCoreApplication::translate("QSQLiteResult", "Parameter count mismatch"),
                                  QString(), QSqlError::StatementError)),
                              location);
    }
    int position = 0;
    for (const qint64 key : keys)
        sqlite3_bind_int64(m_statement, ++position, key);
    const int code = sqlite3_step(m_statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        raiseStepFailure(m_statement, code, location);
    m_isValid = code == SQLITE_ROW;
}

SqliteRow::~SqliteRow()
{
    sqlite3_reset(m_statement);
}

QVariant SqliteRow::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default: {
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(m_statement, column));
        return QString(text, sqlite3_column_bytes16(m_statement, column) / qsizetype(sizeof(QChar)));
    }
    }
}

} // namespace storage_impl
