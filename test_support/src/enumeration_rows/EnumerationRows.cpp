/*
 * Holds the bodies of the parameterized enumeration tests; the rows bring the function pointers,
 * so no enumeration class is named here. Each body starts a LogCapture before it calls the row's
 * function, then compares the result and what was logged meanwhile. Two of them share one log
 * check, which differs only in the function expected as the source.
 */
#include "EnumerationRows.h"

#include "LogCapture.h"

#include <QStringList>

namespace {

// The one expected critical line, or none; and no line of any other level. ownFunction ends the signature of the
// enumeration's function that logs.
void expectEnumerationLog(const LogCapture &log, const char *logLine, LogLocation location, const char *ownFunction)
{
    // An empty text stands for no log line at all; the first character is read, so logLine must
    // not be null.
    const QStringList expected = *logLine ? QStringList{QString::fromLatin1(logLine)} : QStringList{};
    EXPECT_EQ(log.texts(QtCriticalMsg), expected);
    EXPECT_EQ(log.count(), expected.size());
    for (const CapturedLogEntry &entry : log.entries()) {
        // With nothing logged the loop has no turns, so a row without a log line may carry either
        // location.
        if (location == LogLocation::None) {
            EXPECT_TRUE(entry.file.isEmpty()) << entry.toString().toStdString();
            EXPECT_EQ(entry.line, 0);
            EXPECT_TRUE(entry.function.isEmpty()) << entry.toString().toStdString();
        } else {
            EXPECT_FALSE(entry.file.isEmpty()) << entry.toString().toStdString();
            EXPECT_TRUE(entry.function.endsWith(QLatin1String(ownFunction))) << entry.toString().toStdString();
        }
    }
}

} // namespace

TEST_P(EnumerationFromIntTest, GivesTheListedValueOrTheFallbackWithALogLine)
{
    const FromIntCase &row = GetParam();
    LogCapture log;
    const EnumerationRead read = row.read(row.number);
    EXPECT_EQ(read.number, row.expectedNumber);
    EXPECT_EQ(read.name, QString::fromLatin1(row.expectedName));
    expectEnumerationLog(log, row.logLine, row.location, "::fromInt(int)");
}

TEST_P(EnumerationTableTest, GivesEveryListedValueBackWithoutALogLine)
{
    for (const TableValue &value : GetParam().values) {
        SCOPED_TRACE(value.name);
        // A fresh capture for each value ties a stray log line to the value that the trace names.
        LogCapture log;
        const EnumerationRead read = GetParam().read(value.number);
        EXPECT_EQ(read.number, value.number);
        EXPECT_EQ(read.name, QString::fromLatin1(value.name));
        EXPECT_EQ(log.count(), 0);
    }
}

TEST_P(EnumerationStoredNameTest, StoredValueIsNamedByTheTableOrByItsNumber)
{
    const StoredNameCase &row = GetParam();
    LogCapture log;
    EXPECT_EQ(row.nameOf(row.number), QString::fromLatin1(row.expectedName));
    expectEnumerationLog(log, row.logLine, row.location, "::name() const");
}
