/*
 * Runs the statement of a prepared QSqlQuery directly, one object for one run. The constructor
 * checks the value count, binds, steps once and records whether a row came; value() then reads
 * that row until the destructor resets the statement. The statement still belongs to the query, so
 * the query must outlive the object, and two objects on one query must not overlap, as they would
 * share its position and bindings.
 */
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

// The driver's error for a failed call, with the message SQLite holds for the connection.
[[noreturn]] void raiseDriverFailure(sqlite3_stmt *statement, const char *driverText, QSqlError::ErrorType type,
                                     int code, const SourceLocation &location)
{
    // The message is read first, as the calls below may replace it.
    const QSqlError error(QCoreApplication::translate("QSQLiteResult", driverText),
                          QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(sqlite3_db_handle(statement)))),
                          type, QString::number(code));
    // An object whose constructor throws gets no destructor call, so the clean-up of ~SqliteRow()
    // is done here too.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    StorageFailure::raise(sqlErrorToString(error), location);
}

bool bindsNull(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    default:
        return value.isNull();
    }
}

// Text and bytes are bound without a copy: the callers' values outlive the step, and the bindings are dropped
// after it.
int bindValue(sqlite3_stmt *statement, int position, const QVariant &value, const SourceLocation &location)
{
    if (bindsNull(value))
        return sqlite3_bind_null(statement, position);
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::Int:
        return sqlite3_bind_int(statement, position, value.toInt());
    case QMetaType::QString: {
        // The text is taken from inside the variant: a copy from toString() would die at the
        // return, while SQLITE_STATIC keeps only the pointer for the step.
        const auto *text = static_cast<const QString *>(value.constData());
        return sqlite3_bind_text16(statement, position, text->utf16(), int(text->size() * qsizetype(sizeof(QChar))),
                                   SQLITE_STATIC);
    }
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        return sqlite3_bind_blob(statement, position, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    default:
        // Earlier positions may already point to the callers' memory, so they are dropped before
        // the failure is raised; nothing has been stepped yet, so no reset is needed.
        sqlite3_clear_bindings(statement);
        StorageFailure::raise(QStringLiteral("Cannot bind a value of type ") + QString::fromLatin1(value.typeName()),
                              location);
    }
}

} // namespace

SqliteRow::SqliteRow(const QSqlQuery &query, std::initializer_list<QVariant> values, const SourceLocation &location)
    : m_statement(statementOf(query))
{
    // Nothing is bound yet, so this failure has nothing to undo.
    if (sqlite3_bind_parameter_count(m_statement) != int(values.size())) {
        StorageFailure::raise(sqlErrorToString(QSqlError(
                                  QCoreApplication::translate("QSQLiteResult", "Parameter count mismatch"),
                                  QString(), QSqlError::StatementError)),
                              location);
    }
    int position = 0;
    for (const QVariant &value : values) {
        // SQLite numbers placeholders from 1, hence the increment before use.
        const int code = bindValue(m_statement, ++position, value, location);
        if (code != SQLITE_OK)
            raiseDriverFailure(m_statement, "Unable to bind parameters", QSqlError::StatementError, code, location);
    }
    // One step completes a plain write; of a reading statement only the first row is fetched.
    int code = sqlite3_step(m_statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        // The driver takes a generic SQLITE_ERROR's specific code from the reset.
        if (code == SQLITE_ERROR)
            code = sqlite3_reset(m_statement);
        raiseDriverFailure(m_statement, "Unable to fetch row", QSqlError::ConnectionError, code, location);
    }
    m_isValid = code == SQLITE_ROW;
}

SqliteRow::~SqliteRow()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

QVariant SqliteRow::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    // Blobs and texts are copied out of SQLite's memory, so a returned value outlives the row.
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        // A NULL column is a null of type QString, not the invalid variant that
        // SqlStatement::value() gives; bound again, it is NULL as well.
        return QVariant(QMetaType::fromType<QString>());
    default: {
        // The UTF-16 form must exist before its size is asked; 6 bytes are 3 characters.
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(m_statement, column));
        return QString(text, sqlite3_column_bytes16(m_statement, column) / qsizetype(sizeof(QChar)));
    }
    }
}

} // namespace storage_impl
