#include "core/ResponseErrorCode.h"
#include "values/PresenceStatus.h"

#include "LogCapture.h"
#include "MessageReadCase.h"

#include <gtest/gtest.h>

using client_server_protocol::ResponseErrorCode;

namespace {

// What an enumeration class made of a number: the number it holds and its name.
struct EnumerationRead
{
    int number;
    QString name;
};

template<class Enumeration>
EnumerationRead readFromInt(int number)
{
    const Enumeration value = Enumeration::fromInt(number);
    return {int(value.value()), value.name()};
}

// The name of a value stored outside the table, which only the raw constructor can make.
template<class Enumeration, class Raw>
QString nameOfStored(int number)
{
    return Enumeration(Raw(number)).name();
}

// Whether the enumeration's log entries carry a source location; the protocol's own values carry none.
enum class LogLocation
{
    NotChecked,
    None,
};

struct FromIntCase
{
    const char *name;
    EnumerationRead (*read)(int);
    int number;
    int expectedNumber;
    const char *expectedName;
    const char *logLine;
    LogLocation location;
};

struct StoredNameCase
{
    const char *name;
    QString (*nameOf)(int);
    int number;
    const char *expectedName;
    const char *logLine;
    LogLocation location;
};

void expectEnumerationLog(const LogCapture &log, const char *logLine, LogLocation location)
{
    const QStringList expected = *logLine ? QStringList{QString::fromLatin1(logLine)} : QStringList{};
    EXPECT_EQ(log.texts(QtCriticalMsg), expected);
    if (location != LogLocation::None)
        return;
    EXPECT_EQ(log.count(), expected.size());
    for (const CapturedLogEntry &entry : log.entries()) {
        EXPECT_TRUE(entry.file.isEmpty()) << entry.toString().toStdString();
        EXPECT_EQ(entry.line, 0);
        EXPECT_TRUE(entry.function.isEmpty()) << entry.toString().toStdString();
    }
}

class EnumerationFromIntTest : public testing::TestWithParam<FromIntCase>
{
};

TEST_P(EnumerationFromIntTest, GivesTheListedValueOrTheFallbackWithALogLine)
{
    const FromIntCase &row = GetParam();
    LogCapture log;
    const EnumerationRead read = row.read(row.number);
    EXPECT_EQ(read.number, row.expectedNumber);
    EXPECT_EQ(read.name, QString::fromLatin1(row.expectedName));
    expectEnumerationLog(log, row.logLine, row.location);
}

constexpr auto errorCode = &readFromInt<ResponseErrorCode>;
constexpr auto presence = &readFromInt<PresenceStatus>;
constexpr LogLocation anyLocation = LogLocation::NotChecked;
constexpr LogLocation noLocation = LogLocation::None;

INSTANTIATE_TEST_SUITE_P(Values, EnumerationFromIntTest, testing::Values(
    FromIntCase{"ErrorCodeNoError", errorCode, 0, 0, "NoError", "", anyLocation},
    FromIntCase{"ErrorCodeCommonError", errorCode, 1, 1, "CommonError", "", anyLocation},
    FromIntCase{"ErrorCodeClientError", errorCode, 2, 2, "ClientError", "", anyLocation},
    FromIntCase{"ErrorCodeServerError", errorCode, 3, 3, "ServerError", "", anyLocation},
    FromIntCase{"ErrorCodeFirstOutside", errorCode, 4, 1, "CommonError", "Unexpected value: 4", anyLocation},
    FromIntCase{"ErrorCodeNegative", errorCode, -1, 1, "CommonError", "Unexpected value: -1", anyLocation},
    FromIntCase{"ErrorCodeBeyondAByte", errorCode, 300, 1, "CommonError", "Unexpected value: 300", anyLocation},
    FromIntCase{"PresenceUndefinedWithoutLog", presence, 0, 0, "Undefined", "", noLocation},
    FromIntCase{"PresenceOffline", presence, 1, 1, "Offline", "", noLocation},
    FromIntCase{"PresenceAvailable", presence, 2, 2, "Available", "", noLocation},
    FromIntCase{"PresenceAway", presence, 3, 3, "Away", "", noLocation},
    FromIntCase{"PresenceGapAtFour", presence, 4, 0, "Undefined", "Unexpected intValue: 4", noLocation},
    FromIntCase{"PresenceBusyWorking", presence, 5, 5, "BusyWorking", "", noLocation},
    FromIntCase{"PresenceSleeping", presence, 6, 6, "Sleeping", "", noLocation},
    FromIntCase{"PresenceBusyMeeting", presence, 7, 7, "BusyMeeting", "", noLocation},
    FromIntCase{"PresenceAboveTheLast", presence, 8, 0, "Undefined", "Unexpected intValue: 8", noLocation},
    FromIntCase{"PresenceNegative", presence, -1, 0, "Undefined", "Unexpected intValue: -1", noLocation}),
    rowName<FromIntCase>);

class EnumerationStoredNameTest : public testing::TestWithParam<StoredNameCase>
{
};

TEST_P(EnumerationStoredNameTest, ValueOutsideTheTableIsNamedByItsNumber)
{
    const StoredNameCase &row = GetParam();
    LogCapture log;
    EXPECT_EQ(row.nameOf(row.number), QString::fromLatin1(row.expectedName));
    expectEnumerationLog(log, row.logLine, row.location);
}

INSTANTIATE_TEST_SUITE_P(Values, EnumerationStoredNameTest, testing::Values(
    StoredNameCase{"ErrorCode", &nameOfStored<ResponseErrorCode, qint8>, 7, "7", "Unexpected m_value: \"7\"",
                   anyLocation},
    StoredNameCase{"Presence", &nameOfStored<PresenceStatus, PresenceStatus::Value>, 4, "4", "Unexpected m_value: 4",
                   noLocation}),
    rowName<StoredNameCase>);

TEST(EnumerationDefaultTest, DefaultConstructedValuesAreTheFirstOfTheirTables)
{
    EXPECT_EQ(ResponseErrorCode(), ResponseErrorCode::NoError);
    EXPECT_EQ(PresenceStatus(), PresenceStatus::Undefined);
}

} // namespace
