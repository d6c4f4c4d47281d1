#pragma once

#include <QByteArray>
#include <QSqlError>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

class QSqlDatabase;

namespace storage_impl {

// One prepared SQLite statement of a Qt connection, not owned: the statement pool, a PreparedSqlStatement or the
// conversion of the previous schema owns it. It is bound by position, stepped forward and read a column at a
// time, every value as Qt's SQLite driver binds and reads it, so that a row stored or read here is byte for byte
// the driver's row. A failure is thrown as the QSqlError that the driver words for it.
class SqlStatement
{
public:
    explicit SqlStatement(sqlite3_stmt *statement)
        : m_statement(statement)
    {
    }

    sqlite3_stmt *handle() const { return m_statement; }

    // The SQLite handle that Qt's driver opened for the connection.
    static sqlite3 *connectionHandle(const QSqlDatabase &database);

    // True at the next row, false after the last one. A failure resets the statement and throws.
    bool step() const;
    // Runs a statement without rows (or takes its first row) and readies it for the next values.
    void execute() const;
    // As execute(), for callers that go on after a failure: the error, or an invalid one.
    QSqlError tryExecute() const;
    // Ends the run, so that no read lock stays; the bound values stay.
    void reset() const { sqlite3_reset(m_statement); }

    // Positions count from 0, as the driver's do. Text and bytes are copied: no binding outlives its value.
    void checkParameterCount(int valueCount) const;
    void bind(int position, int value) const { checkBound(sqlite3_bind_int(m_statement, position + 1, value)); }
    void bind(int position, qint64 value) const { checkBound(sqlite3_bind_int64(m_statement, position + 1, value)); }
    // A null text binds NULL, as the driver binds it: it never equals a stored empty name.
    void bind(int position, const QString &value) const { bindText(position, value, SQLITE_TRANSIENT); }
    // As for text: null bytes bind NULL, empty ones an empty blob.
    void bind(int position, const QByteArray &value) const { bindBytes(position, value, SQLITE_TRANSIENT); }
    // As bind(), without a copy: the value must stay as it is until the statement has run and its bindings are
    // cleared.
    void bindUncopied(int position, int value) const { bind(position, value); }
    void bindUncopied(int position, qint64 value) const { bind(position, value); }
    void bindUncopied(int position, const QString &value) const { bindText(position, value, SQLITE_STATIC); }
    void bindUncopied(int position, const QByteArray &value) const { bindBytes(position, value, SQLITE_STATIC); }
    // Every placeholder NULL again, so that no binding outlives its value.
    void clearBindings() const { sqlite3_clear_bindings(m_statement); }
    // A value of any type, as the driver binds it.
    void bindValue(int position, const QVariant &value) const;
    // The column of the row, as read and bound through the driver, until that row's statement steps on.
    void bindCopy(int position, const SqlStatement &row, int column) const;
    // The column of the row decoded as UTF-8 text, as QString::fromUtf8(row.bytesView(column)) binds, until that
    // row's statement steps on.
    void bindUtf8Text(int position, const SqlStatement &row, int column) const;

    // Typed reads of the current row, each the driver's value converted as QVariant converts it; a column of
    // the expected storage class (or NULL) is read without the QVariant.
    qint64 int64(int column) const;
    int int32(int column) const;
    // SQLite's UTF-16 form, a null text for NULL.
    QString text(int column) const;
    QByteArray bytes(int column) const;
    // As bytes(column), without a copy of a blob: valid until the statement steps on or resets.
    QByteArray bytesView(int column) const;
    // The column as the driver reads it.
    QVariant value(int column) const;

    // The driver's words for a failure of this statement: its own text, the connection's message and the code.
    QSqlError driverError(const char *driverText, QSqlError::ErrorType type, int status) const;
    static QSqlError driverError(sqlite3 *connection, const char *driverText, QSqlError::ErrorType type, int status);

private:
    void bindText(int position, const QString &value, sqlite3_destructor_type lifetime) const;
    void bindBytes(int position, const QByteArray &value, sqlite3_destructor_type lifetime) const;

    void checkBound(int status) const
    {
        if (status != SQLITE_OK)
            throwBindError(status);
    }

    [[noreturn]] void throwBindError(int status) const;
    [[noreturn]] void throwFetchError(int status) const;

    sqlite3_stmt *m_statement;
};

} // namespace storage_impl
