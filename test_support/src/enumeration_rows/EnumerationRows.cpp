#include "EnumerationRows.h"

#include "LogCapture.h"

#include <QStringList>

namespace {

// The one expected critical line, or none; and no line of any other level.
void expectEnumerationLog(const LogCapture &log, const char *logLine, LogLocation location)
{
    const QStringList expected = *logLine ? QStringList{QString::fromLatin1(logLine)} : QStringList{};
    EXPECT_EQ(log.texts(QtCriticalMsg), expected);
    EXPECT_EQ(log.count(), expected.size());
    if (location != LogLocation::None)
        return;
    for (const CapturedLogEntry &entry : log.entries()) {
        EXPECT_TRUE(entry.file.isEmpty()) << entry.toString().toStdString();
        EXPECT_EQ(entry.line, 0);
        EXPECT_TRUE(entry.function.isEmpty()) << entry.toString().toStdString();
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
    expectEnumerationLog(log, row.logLine, row.location);
}

TEST_P(EnumerationStoredNameTest, StoredValueIsNamedByTheTableOrByItsNumber)
{
    const StoredNameCase &row = GetParam();
    LogCapture log;
    EXPECT_EQ(row.nameOf(row.number), QString::fromLatin1(row.expectedName));
    expectEnumerationLog(log, row.logLine, row.location);
}
