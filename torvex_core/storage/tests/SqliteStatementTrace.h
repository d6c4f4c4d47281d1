#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// Records every statement SQLite starts on a storage's connection, through the C API under Qt's driver.
class SqliteStatementTrace
{
public:
    // The connection registered under the database's path.
    explicit SqliteStatementTrace(const QString &databaseFilePathName);
    ~SqliteStatementTrace();
    SqliteStatementTrace(const SqliteStatementTrace &) = delete;
    SqliteStatementTrace &operator=(const SqliteStatementTrace &) = delete;

    int count(const QString &statement) const { return m_statements.count(statement); }
    const QStringList &statements() const { return m_statements; }

    // The SQLite handle of the connection registered under the path.
    static sqlite3 *handle(const QString &databaseFilePathName);

private:
    static int onStatement(unsigned type, void *context, void *statement, void *text);

    QString m_databaseFilePathName;
    sqlite3 *m_handle;
    QStringList m_statements;
};
