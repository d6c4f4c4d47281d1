#pragma once

#include "SqliteCli.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A database file of the previous schema, written by the sqlite3 program: the eleven tables with their old
// columns, plain types and no constraints, and the rows a test puts in.
class V8Database
{
public:
    explicit V8Database(const QString &filePath);

    // Every table of the old schema but the one named (none by default).
    void createTables(const QString &leftOutTable = QString()) const;
    // One statement or more of the test's own.
    void exec(const QString &sql) const { m_cli.run(sql); }
    // A room, a user and a message that later rows can refer to.
    void addMinimalContent() const;

    static QString blob(const QByteArray &bytes);
    QByteArray sha256() const;

private:
    QString m_filePath;
    SqliteCli m_cli;
};
