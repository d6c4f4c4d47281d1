#pragma once

#include <QString>

// The sqlite3 command-line program as a second process reading the database file.
class SqliteCli
{
public:
    explicit SqliteCli(const QString &databaseFilePathName);

    // The program's standard output for one command or statement, without the final line break; a failure
    // to run it, or anything on standard error, fails the current test.
    QString run(const QString &sql) const;
    qint64 count(const QString &table) const;

private:
    QString m_databaseFilePathName;
};
