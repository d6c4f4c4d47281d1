/*
 * Binds values to a prepared SQLite statement, steps it and reads its columns through the C API,
 * with Qt's driver as the model for conversions and error texts. A run binds its values, reads the
 * columns between calls of step() and ends in a reset. Failed binds go through checkBound() and
 * failed steps through throwFetchError(), and both end in a thrown QSqlError. The methods are
 * const yet change state: bindings and row position live in SQLite, so copies of one SqlStatement
 * share them.
 */
#include "storage_impl/SqlStatement.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>

namespace storage_impl {

namespace {

// The driver's test for NULL: an invalid value, or a null text or array.
bool isNullValue(const QVariant &value)
{
    // QVariant::isNull() does not look into the text or array it holds, so a variant with a null
    // QString gets past this line and is caught in the switch.
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    default:
        return false;
    }
}

// Bytes that QString::fromUtf8 gives back unchanged as UTF-8: valid, and without the byte-order mark it drops.
bool isPlainUtf8(const char *data, int size)
{
    const QByteArrayView bytes(data, size);
    return bytes.isValidUtf8() && !bytes.startsWith("\xEF\xBB\xBF");
}

} // namespace

sqlite3 *SqlStatement::connectionHandle(const QSqlDatabase &database)
{
    // handle() returns a QVariant that holds the sqlite3 pointer, so constData() points to that
    // pointer, and the dereference copies it out before the temporary variant dies.
    return *static_cast<sqlite3 *const *>(database.driver()->handle().constData());
}

bool SqlStatement::step() const
{
    const int status = sqlite3_step(m_statement);
    if (status == SQLITE_ROW)
        return true;
    if (status != SQLITE_DONE)
        throwFetchError(status);
    return false;
}

void SqlStatement::execute() const
{
    const int status = sqlite3_step(m_statement);
    if (status != SQLITE_DONE && status != SQLITE_ROW)
        throwFetchError(status);
    sqlite3_reset(m_statement);
}

QSqlError SqlStatement::tryExecute() const
{
    try {
        execute();
    } catch (const QSqlError &error) {
        return error;
    }
    return QSqlError();
}

void SqlStatement::checkParameterCount(int valueCount) const
{
    // SQLite runs unbound placeholders as NULL without an error, so a missing value would go
    // unnoticed without this check.
    if (sqlite3_bind_parameter_count(m_statement) != valueCount) {
        throw QSqlError(QCoreApplication::translate("QSQLiteResult", "Parameter count mismatch"), QString(),
                        QSqlError::StatementError);
    }
}

void SqlStatement::bindText(int position, const QString &value, sqlite3_destructor_type lifetime) const
{
    if (value.isNull()) {
        checkBound(sqlite3_bind_null(m_statement, position + 1));
        return;
    }
    // SQLite wants the length in bytes: "ab" has size 2 and passes 4.
    checkBound(
        sqlite3_bind_text16(m_statement, position + 1, value.utf16(), int(value.size() * sizeof(QChar)), lifetime));
}

void SqlStatement::bindBytes(int position, const QByteArray &value, sqlite3_destructor_type lifetime) const
{
    if (value.isNull()) {
        checkBound(sqlite3_bind_null(m_statement, position + 1));
        return;
    }
    // An empty array that is not null still has a data pointer, which SQLite needs to bind an
    // empty blob rather than NULL.
    checkBound(sqlite3_bind_blob(m_statement, position + 1, value.constData(), int(value.size()), lifetime));
}

void SqlStatement::bindValue(int position, const QVariant &value) const
{
    if (isNullValue(value)) {
        checkBound(sqlite3_bind_null(m_statement, position + 1));
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        bind(position, *static_cast<const QByteArray *>(value.constData()));
        break;
    case QMetaType::Int:
    case QMetaType::Bool:
        bind(position, value.toInt());
        break;
    case QMetaType::Double:
        checkBound(sqlite3_bind_double(m_statement, position + 1, value.toDouble()));
        break;
    // Both go in as 64 bits: an unsigned 4000000000 is above the int limit of 2147483647 and would
    // not survive the int case.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        bind(position, qint64(value.toLongLong()));
        break;
    // Other types bind as text, so an unsigned 64-bit number binds as its digits; a type without a
    // text form yields a null string, which binds NULL.
    default:
        bind(position, value.toString());
        break;
    }
}

void SqlStatement::bindCopy(int position, const SqlStatement &row, int column) const
{
    switch (sqlite3_column_type(row.m_statement, column)) {
    case SQLITE_INTEGER:
        bind(position, qint64(sqlite3_column_int64(row.m_statement, column)));
        break;
    case SQLITE_NULL:
        checkBound(sqlite3_bind_null(m_statement, position + 1));
        break;
    // Text, floats and blobs go through QVariant. An empty blob comes back from value() as a null
    // array, so its copy is NULL.
    default:
        bindValue(position, row.value(column));
        break;
    }
}

void SqlStatement::bindUtf8Text(int position, const SqlStatement &row, int column) const
{
    const int type = sqlite3_column_type(row.m_statement, column);
    if (type == SQLITE_BLOB || type == SQLITE_TEXT) {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(row.m_statement, column));
        const int size = sqlite3_column_bytes(row.m_statement, column);
        if (size > 0 && isPlainUtf8(data, size)) {
            // SQLITE_STATIC makes SQLite use the row's own memory. Besides a step of that row, a
            // read of the same column as UTF-16, as text() does, can move or free these bytes
            // while they are bound.
            checkBound(sqlite3_bind_text(m_statement, position + 1, data, size, SQLITE_STATIC));
            return;
        }
    }
    // The decoded text is a temporary, so it needs bind() with its copy; bindUncopied() would
    // leave a pointer to freed memory.
    bind(position, QString::fromUtf8(row.bytesView(column)));
}

qint64 SqlStatement::int64(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_statement, column);
    case SQLITE_NULL:
        return 0;
    // SQLite's own conversion differs from QVariant's: for the text "12abc" it gives 12, while
    // toLongLong() gives 0.
    default:
        return value(column).toLongLong();
    }
}

int SqlStatement::int32(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        // The cast keeps the low 32 bits: 4294967297 reads as 1.
        return int(sqlite3_column_int64(m_statement, column));
    case SQLITE_NULL:
        return 0;
    default:
        return value(column).toInt();
    }
}

QString SqlStatement::text(int column) const
{
    const int type = sqlite3_column_type(m_statement, column);
    if (type != SQLITE_TEXT && type != SQLITE_NULL)
        return value(column).toString();
    // The pointer first and then the size of that form, as SQLite asks.
    const auto *letters = static_cast<const QChar *>(sqlite3_column_text16(m_statement, column));
    return QString(letters, sqlite3_column_bytes16(m_statement, column) / qsizetype(sizeof(QChar)));
}

QByteArray SqlStatement::bytes(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QByteArray(data, sqlite3_column_bytes(m_statement, column));
    }
    case SQLITE_NULL:
        return QByteArray();
    default:
        return value(column).toByteArray();
    }
}

QByteArray SqlStatement::bytesView(int column) const
{
    if (sqlite3_column_type(m_statement, column) == SQLITE_BLOB) {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QByteArray::fromRawData(data, sqlite3_column_bytes(m_statement, column));
    }
    return bytes(column);
}

QVariant SqlStatement::value(int column) const
{
    // The storage class is asked before the column is read, since SQLite leaves it undefined after
    // a read that converts the value.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB: {
        // An empty blob has no data pointer and reads as a null array.
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_statement, column)));
    }
    default: {
        const auto *letters = static_cast<const QChar *>(sqlite3_column_text16(m_statement, column));
        return QVariant(QString(letters, sqlite3_column_bytes16(m_statement, column) / qsizetype(sizeof(QChar))));
    }
    }
}

QSqlError SqlStatement::driverError(const char *driverText, QSqlError::ErrorType type, int status) const
{
    return driverError(sqlite3_db_handle(m_statement), driverText, type, status);
}

QSqlError SqlStatement::driverError(sqlite3 *connection, const char *driverText, QSqlError::ErrorType type, int status)
{
    // SQLite keeps one message per connection, that of its latest call, so this must run before
    // another call on the connection replaces it.
    return QSqlError(QCoreApplication::translate("QSQLiteResult", driverText),
                     QString(static_cast<const QChar *>(sqlite3_errmsg16(connection))), type, QString::number(status));
}

void SqlStatement::throwBindError(int status) const
{
    // The statement is not reset here, and values bound at earlier positions stay bound until the
    // caller clears or rebinds them.
    throw driverError("Unable to bind parameters", QSqlError::StatementError, status);
}

void SqlStatement::throwFetchError(int status) const
{
    // A generic error gets its specific code from the reset.
    if (status == SQLITE_ERROR) {
        const int resetStatus = sqlite3_reset(m_statement);
        throw driverError("Unable to fetch row", QSqlError::ConnectionError, resetStatus);
    }
    const QSqlError error = driverError("Unable to fetch row", QSqlError::ConnectionError, status);
    sqlite3_reset(m_statement);
    throw error;
}

} // namespace storage_impl
