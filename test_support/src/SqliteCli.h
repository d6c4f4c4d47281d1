#pragma once

#include <QString>

// The sqlite3 command-line program: a second process reading (or preparing) the database file.
class SqliteCli
{
public:
    explicit SqliteCli(const QString &databaseFilePathName);

    // Standard output without the final line break; a failure to run, or any error text, fails the test.
    QString run(const QString &sql) const;
    qint64 count(const QString &table) const;
    // Every row of every table but the id counter, table by table in name order.
    QString allRowsButIdCounter() const;

private:
    QString m_databaseFilePathName;
};
