#include "core/ResponseErrorCode.h"
#include "messages/calls/CallEndReason.h"
#include "messages/login/LoginResponseStatus.h"
#include "values/PresenceStatus.h"

#include "LogCapture.h"
#include "MessageReadCase.h"

#include <gtest/gtest.h>

using client_server_protocol::CallEndReason;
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
    EXPECT_EQ(log.count(), expected.size());
    if (location != LogLocation::None)
        return;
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
constexpr auto callEnd = &readFromInt<CallEndReason>;
constexpr auto login = &readFromInt<LoginResponseStatus>;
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
    FromIntCase{"PresenceNegative", presence, -1, 0, "Undefined", "Unexpected intValue: -1", noLocation},
    FromIntCase{"CallEndFailed", callEnd, 0, 0, "Failed", "", anyLocation},
    FromIntCase{"CallEndRemoteEnded", callEnd, 1, 1, "RemoteEnded", "", anyLocation},
    FromIntCase{"CallEndCanceled", callEnd, 2, 2, "Canceled", "", anyLocation},
    FromIntCase{"CallEndDeclined", callEnd, 3, 3, "Declined", "", anyLocation},
    FromIntCase{"CallEndAnsweredElsewhere", callEnd, 4, 4, "AnsweredElsewhere", "", anyLocation},
    FromIntCase{"CallEndDeclinedElsewhere", callEnd, 5, 5, "DeclinedElsewhere", "", anyLocation},
    FromIntCase{"CallEndUnanswered", callEnd, 6, 6, "Unanswered", "", anyLocation},
    FromIntCase{"CallEndOutsideIsFailed", callEnd, 300, 0, "Failed", "Unexpected CallEndReason value: 300",
                anyLocation},
    FromIntCase{"LoginSuccess", login, 0, 0, "Success", "", anyLocation},
    FromIntCase{"LoginNoSuchUser", login, 1, 1, "NoSuchUserError", "", anyLocation},
    FromIntCase{"LoginInvalidPassword", login, 2, 2, "InvalidPasswordError", "", anyLocation},
    FromIntCase{"LoginUnknown", login, 3, 3, "UnknownError", "", anyLocation},
    FromIntCase{"LoginAccountNotActive", login, 4, 4, "AccountIsNotActiveError", "", anyLocation},
    FromIntCase{"LoginDirectoryInvalidCredentials", login, 5, 5, "DirectoryServerInvalidCredentialsError", "",
                anyLocation},
    FromIntCase{"LoginDirectoryUnavailable", login, 6, 6, "DirectoryServerUnavailableError", "", anyLocation},
    FromIntCase{"LoginGapAtSevenIsUnknown", login, 7, 3, "UnknownError", "Unexpected value: 7", anyLocation},
    FromIntCase{"LoginDirectoryMisconfiguration", login, 8, 8, "DirectoryServerMisconfigurationError", "",
                anyLocation},
    FromIntCase{"LoginDirectoryDuplicateUsers", login, 9, 9, "DirectoryServerDuplicateUsersError", "", anyLocation},
    FromIntCase{"LoginDirectoryUserSearch", login, 10, 10, "DirectoryServerUserSearchError", "", anyLocation},
    FromIntCase{"LoginDirectoryUnsupportedUserName", login, 11, 11, "DirectoryServerUnsupportedUserNameError", "",
                anyLocation},
    FromIntCase{"LoginOutsideIsUnknown", login, 300, 3, "UnknownError", "Unexpected value: 300", anyLocation}),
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
                   noLocation},
    StoredNameCase{"Login", &nameOfStored<LoginResponseStatus, qint8>, 7, "7", "Unexpected m_value: \"7\"",
                   anyLocation}),
    rowName<StoredNameCase>);

TEST(EnumerationDefaultTest, DefaultConstructedValuesAreTheFirstOfTheirTables)
{
    EXPECT_EQ(ResponseErrorCode(), ResponseErrorCode::NoError);
    EXPECT_EQ(PresenceStatus(), PresenceStatus::Undefined);
}

} // namespace
