#pragma once

#include <QByteArray>
#include <QVariant>

#include <sqlite3.h>

class QSqlDatabase;

// A statement prepared once on the SQLite handle of an open Qt connection, so that a big table is read and
// written without a QVariant or a UTF-16 copy per column. Whatever is not a plain integer or UTF-8 text is read
// and bound as Qt's driver does it, and every failure is thrown as the QSqlError that the driver words for it:
// the rows stored and the errors reported are those of QSqlQuery. Steps only forward, holding one row.
class NativeSqlStatement
{
public:
    NativeSqlStatement(const QSqlDatabase &database, const char *sql);
    ~NativeSqlStatement();
    NativeSqlStatement(const NativeSqlStatement &) = delete;
    NativeSqlStatement &operator=(const NativeSqlStatement &) = delete;

    // For a reading statement: true at the next row, false after the last one.
    bool nextRow();
    // For a writing statement: runs it once with the values bound and readies it for the next ones.
    void execute();

    // A column of the current row, as the driver reads it.
    QVariant value(int column) const;
    // The same as value(column).toInt().
    int intValue(int column) const;
    // The same as value(column).toByteArray(); a blob is not copied and lives until the next row.
    QByteArray bytesValue(int column) const;

    // Positions count from 0, as the driver's. A value binds as the driver binds it.
    void bindValue(int position, const QVariant &value);
    void bindInt(int position, int value);
    // A null array binds NULL.
    void bindBytes(int position, const QByteArray &bytes);
    // The column of the row, as read and bound through the driver. Until that row's statement steps on.
    void bindCopy(int position, const NativeSqlStatement &row, int column);
    // The column of the row decoded as UTF-8 text, as QString::fromUtf8(row.bytesValue(column)) binds. Until
    // that row's statement steps on.
    void bindUtf8Text(int position, const NativeSqlStatement &row, int column);

private:
    void checkBound(int status) const;
    [[noreturn]] void throwFetchError(int status) const;

    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};
