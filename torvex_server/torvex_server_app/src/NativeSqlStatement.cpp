/*
 * Runs a single SQLite statement directly on the handle behind an open Qt connection. A reading
 * statement advances with nextRow and gives out its columns; a writing one takes its binds, runs
 * with execute and is reset for the next round. bindCopy and bindUtf8Text carry a column from a
 * reading statement into a writing one, and whatever has no shortcut there goes through value and
 * bindValue. A failed prepare, bind or step ends in a thrown QSqlError.
 */
#include "NativeSqlStatement.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QString>

namespace {

// The error as Qt's SQLite driver words it: its own text, the connection's message and the result code.
QSqlError driverWordedError(sqlite3 *handle, const char *driverText, QSqlError::ErrorType type, int status)
{
    // sqlite3_errmsg16 gives the connection's latest message, so this must run before another call
    // on the handle replaces it; QString takes a copy.
    return QSqlError(QCoreApplication::translate("QSQLiteResult", driverText),
                     QString(static_cast<const QChar *>(sqlite3_errmsg16(handle))), type, QString::number(status));
}

// The driver's test for NULL: an invalid value, or a null text or array.
bool isNullValue(const QVariant &value)
{
    if (value.isNull())
        return true;
    // QVariant::isNull does not look inside the value in Qt 6, so a null string or array has to be
    // asked itself.
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    default:
        return false;
    }
}

// Bytes that QString::fromUtf8 gives back unchanged as UTF-8: valid, and without the byte-order mark that it drops.
bool isPlainUtf8(const char *data, int size)
{
    const QByteArrayView bytes(data, size);
    return bytes.isValidUtf8() && !bytes.startsWith("\xEF\xBB\xBF");
}

} // namespace

// The handle is borrowed from the driver and never closed here, so the connection must stay open
// for as long as the statement exists.
NativeSqlStatement::NativeSqlStatement(const QSqlDatabase &database, const char *sql)
    : m_handle(*static_cast<sqlite3 *const *>(database.driver()->handle().constData()))
{
    const int status = sqlite3_prepare_v2(m_handle, sql, -1, &m_statement, nullptr);
    if (status != SQLITE_OK) {
        // The error is worded before finalizing, which may change the connection's message. The
        // destructor does not run when a constructor throws, hence the finalize here.
        const QSqlError error =
            driverWordedError(m_handle, "Unable to execute statement", QSqlError::StatementError, status);
        sqlite3_finalize(m_statement);
        throw error;
    }
}

NativeSqlStatement::~NativeSqlStatement()
{
    sqlite3_finalize(m_statement);
}

bool NativeSqlStatement::nextRow()
{
    const int status = sqlite3_step(m_statement);
    if (status == SQLITE_ROW)
        return true;
    if (status != SQLITE_DONE)
        throwFetchError(status);
    return false;
}

void NativeSqlStatement::execute()
{
    const int status = sqlite3_step(m_statement);
    // A row is accepted too, as from a RETURNING clause; it is dropped by the reset.
    if (status != SQLITE_DONE && status != SQLITE_ROW)
        throwFetchError(status);
    // The reset keeps the bound values: a position that is not bound again writes its former value
    // once more.
    sqlite3_reset(m_statement);
}

QVariant NativeSqlStatement::value(int column) const
{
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
        // SQLite counts bytes and QString counts UTF-16 units: 10 bytes make 5 units.
        return QVariant(QString(letters, sqlite3_column_bytes16(m_statement, column) / qsizetype(sizeof(QChar))));
    }
    }
}

int NativeSqlStatement::intValue(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        // Keeps the low 32 bits, so 4294967297 reads as 1.
        return int(sqlite3_column_int64(m_statement, column));
    case SQLITE_NULL:
        return 0;
    default:
        return value(column).toInt();
    }
}

QByteArray NativeSqlStatement::bytesValue(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        // Wraps SQLite's own buffer. Copying the returned array shares that buffer, so bytes
        // needed after the next step must be copied deeply.
        return QByteArray::fromRawData(data, sqlite3_column_bytes(m_statement, column));
    }
    case SQLITE_NULL:
        return QByteArray();
    default:
        return value(column).toByteArray();
    }
}

void NativeSqlStatement::bindValue(int position, const QVariant &value)
{
    // SQLite numbers parameters from 1, so position 0 is index 1.
    const int index = position + 1;
    // Tested before the type, or a null string would be stored as empty text instead of NULL.
    if (isNullValue(value)) {
        checkBound(sqlite3_bind_null(m_statement, index));
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        checkBound(sqlite3_bind_blob(m_statement, index, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT));
        break;
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        checkBound(sqlite3_bind_int(m_statement, index, value.toInt()));
        break;
    case QMetaType::Double:
        checkBound(sqlite3_bind_double(m_statement, index, value.toDouble()));
        break;
    // An unsigned value can exceed the int range: 4000000000 stays intact only as 64 bits.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        checkBound(sqlite3_bind_int64(m_statement, index, value.toLongLong()));
        break;
    // Types without a case of their own are bound as their text, a 64-bit unsigned number for
    // example.
    default: {
        const QString text = value.toString();
        // The length is in bytes, 10 for 5 units. SQLite must take a copy because the local string
        // ends with this block.
        checkBound(sqlite3_bind_text16(m_statement, index, text.utf16(), int(text.size() * sizeof(QChar)),
                                       SQLITE_TRANSIENT));
        break;
    }
    }
}

void NativeSqlStatement::bindInt(int position, int value)
{
    checkBound(sqlite3_bind_int(m_statement, position + 1, value));
}

void NativeSqlStatement::bindBytes(int position, const QByteArray &bytes)
{
    if (bytes.isNull())
        checkBound(sqlite3_bind_null(m_statement, position + 1));
    else
        checkBound(
            sqlite3_bind_blob(m_statement, position + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT));
}

void NativeSqlStatement::bindCopy(int position, const NativeSqlStatement &row, int column)
{
    switch (sqlite3_column_type(row.m_statement, column)) {
    case SQLITE_INTEGER:
        checkBound(sqlite3_bind_int64(m_statement, position + 1, sqlite3_column_int64(row.m_statement, column)));
        break;
    case SQLITE_NULL:
        checkBound(sqlite3_bind_null(m_statement, position + 1));
        break;
    default:
        // An empty blob comes back from value as a null array and is therefore bound as NULL.
        bindValue(position, row.value(column));
        break;
    }
}

void NativeSqlStatement::bindUtf8Text(int position, const NativeSqlStatement &row, int column)
{
    const int type = sqlite3_column_type(row.m_statement, column);
    if (type == SQLITE_BLOB || type == SQLITE_TEXT) {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(row.m_statement, column));
        const int size = sqlite3_column_bytes(row.m_statement, column);
        if (size > 0 && isPlainUtf8(data, size)) {
            // Binds the row's buffer without a copy, so execute must run before the row's
            // statement moves on.
            checkBound(sqlite3_bind_text(m_statement, position + 1, data, size, SQLITE_STATIC));
            return;
        }
    }
    // Takes the remaining cases: invalid bytes become replacement characters, a leading byte-order
    // mark is dropped, the number 42 becomes the text "42", and NULL stays NULL.
    bindValue(position, QString::fromUtf8(row.bytesValue(column)));
}

void NativeSqlStatement::checkBound(int status) const
{
    if (status != SQLITE_OK)
        throw driverWordedError(m_handle, "Unable to bind parameters", QSqlError::StatementError, status);
}

void NativeSqlStatement::throwFetchError(int status) const
{
    // A generic error gets its specific message from the reset.
    if (status == SQLITE_ERROR) {
        const int resetStatus = sqlite3_reset(m_statement);
        throw driverWordedError(m_handle, "Unable to fetch row", QSqlError::ConnectionError, resetStatus);
    }
    // Worded before the reset, which may replace the message; the reset then lets the statement be
    // bound and run again after the throw.
    const QSqlError error = driverWordedError(m_handle, "Unable to fetch row", QSqlError::ConnectionError, status);
    sqlite3_reset(m_statement);
    throw error;
}
