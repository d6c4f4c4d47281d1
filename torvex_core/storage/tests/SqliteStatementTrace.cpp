/*
 * Hooks a trace callback onto the SQLite handle beneath a Qt connection and appends the text
 * SQLite reports for each started statement to a list. The object is the callback's context, so it
 * has to be detached before it goes while the connection still exists.
 */
#include "SqliteStatementTrace.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

SqliteStatementTrace::SqliteStatementTrace(const QString &databaseFilePathName)
    : m_databaseFilePathName(databaseFilePathName)
    , m_handle(handle(databaseFilePathName))
{
    sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &SqliteStatementTrace::onStatement, this);
}

SqliteStatementTrace::~SqliteStatementTrace()
{
    // Once the storage has closed the connection there is nothing left to detach from.
    if (QSqlDatabase::contains(m_databaseFilePathName))
        sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
}

sqlite3 *SqliteStatementTrace::handle(const QString &databaseFilePathName)
{
    const QVariant handle = QSqlDatabase::database(databaseFilePathName, false).driver()->handle();
    // The variant holds a sqlite3 pointer, so constData() is the address of that pointer and one
    // dereference gives the handle.
    return *static_cast<sqlite3 *const *>(handle.constData());
}

int SqliteStatementTrace::onStatement(unsigned type, void *context, void *statement, void *text)
{
    Q_UNUSED(type);
    Q_UNUSED(statement);
    static_cast<SqliteStatementTrace *>(context)->m_statements.append(QString::fromUtf8(static_cast<const char *>(text)));
    return 0;
}
