/*
 * Starts the sqlite3 program afresh for each call and hands back what it printed, as text, as a
 * number or as a dump of tables. The count and the dump both go through run, so a failing process
 * shows as failed GoogleTest expectations while the call still returns a value.
 */
#include "SqliteCli.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

SqliteCli::SqliteCli(const QString &databaseFilePathName)
    : m_databaseFilePathName(databaseFilePathName)
{
}

QString SqliteCli::run(const QString &sql) const
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {m_databaseFilePathName, sql});
    const bool finished = process.waitForFinished(30000);
    EXPECT_TRUE(finished) << "sqlite3 did not run: " << process.errorString().toStdString();
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(errors.isEmpty()) << "sqlite3 " << sql.toStdString() << ": " << errors.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << sql.toStdString();
    QString output = QString::fromUtf8(process.readAllStandardOutput());
    if (output.endsWith(QLatin1Char('\n')))
        output.chop(1);
    return output;
}

qint64 SqliteCli::count(const QString &table) const
{
    return run(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

QString SqliteCli::allRowsButIdCounter() const
{
    const QStringList tables =
        run(QStringLiteral(
                "SELECT name FROM sqlite_schema WHERE type = 'table' AND name <> 'ID_COUNTER' ORDER BY name"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString sql;
    // The selected name heads each table's rows, so equal rows of different tables stay apart;
    // ORDER BY 1, 2 needs at least two columns in every table.
    for (const QString &table : tables)
        sql += QStringLiteral("SELECT '%1'; SELECT * FROM %1 ORDER BY 1, 2;").arg(table);
    return run(sql);
}
