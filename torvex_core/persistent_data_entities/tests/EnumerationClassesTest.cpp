/*
 * Pins the stored numbers and printed names of fifteen enumeration classes, and how they react to
 * numbers they do not know. Since the classes are separate types, opsOf binds the needed calls of
 * one class to plain function pointers, which lets a single table and a single test body serve
 * them all. The value table feeds two checks: number and name per row, and the list from
 * allValues() where a class has one. Further tables cover unknown numbers, which must be logged
 * and replaced or printed as they are. The last tests cover behavior of single classes, such as
 * status transitions.
 */
#include "enums/AttachmentDownloadTaskState.h"
#include "enums/AttachmentState.h"
#include "enums/AttachmentUploadTaskState.h"
#include "enums/ClientType.h"
#include "enums/IssueStatus.h"
#include "enums/IssueType.h"
#include "enums/LocalDataItemDataType.h"
#include "enums/PermissionState.h"
#include "enums/RoomType.h"
#include "enums/ServerPropertyType.h"
#include "enums/TextMarkupType.h"
#include "enums/TextMessagePriority.h"
#include "enums/TextMessageType.h"
#include "enums/UserPropertyKey.h"
#include "enums/UserStatus.h"

#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <QMap>

#include <optional>

namespace {

// What the tests do with any enumeration class, bound to one class.
struct EnumerationOps
{
    // Reads a number through the class's fromInt and returns the number of the result, so a
    // replaced unknown number shows up as the fallback.
    int (*fromInt)(int);
    // Casts the number straight to the class's Value type, bypassing fromInt, so that name() can
    // be asked about numbers fromInt would replace.
    QString (*nameOf)(int);
    // Holds no value when the class has no allValues(), which is different from a class whose list
    // is empty.
    std::optional<QList<int>> (*allValues)();
};

// Satisfied when the expression E::allValues() compiles for the class, so a class gains or loses
// the list check without being registered here.
template <typename E>
concept HasAllValues = requires { E::allValues(); };

// Builds the three calls for one class. The lambdas capture nothing, which is what allows them to
// convert to the function pointers in EnumerationOps; a capture would break that conversion.
template <typename E>
EnumerationOps opsOf()
{
    return {
        [](int number) { return E::fromInt(number).toInt(); },
        [](int number) { return E(typename E::Value(number)).name(); },
        []() -> std::optional<QList<int>> {
            // The test must be made at compile time: in the branch not taken, the call to
            // E::allValues() is not instantiated, so classes without that function still compile.
            if constexpr (HasAllValues<E>) {
                QList<int> numbers;
                for (const E &value : E::allValues())
                    numbers.append(value.toInt());
                return numbers;
            } else {
                return std::nullopt;
            }
        },
    };
}

// One row of the value table: a class, its calls, a stored number and the name it must print.
// className is kept beside the type-erased calls because they no longer tell which class they
// belong to.
struct EnumerationValueCase
{
    const char *className;
    EnumerationOps ops;
    int number;
    const char *name;
};

// Lets a table row name its class once as a template argument, from which the matching calls are
// derived. The text in className has to be kept in step by hand, as nothing compares it with E.
template <typename E>
EnumerationValueCase value(const char *className, int number, const char *name)
{
    return {className, opsOf<E>(), number, name};
}

// Every value of every enumeration class, as stored numbers and printed names.
const std::vector<EnumerationValueCase> &allEnumerationValues()
{
    // Built on the first call and shared by the parameterized test and the allValues() test. Rows
    // of one class must stay in ascending number order, because the latter compares the lists
    // position by position. Numbers may have gaps: IssueStatus goes from 5 to 7, and
    // ServerPropertyType from 4 to 6. Changing a number here means changing what stored data is
    // expected to mean.
    static const std::vector<EnumerationValueCase> cases = {
        value<UserStatus>("UserStatus", 0, "Active"),
        value<UserStatus>("UserStatus", 1, "Suspended"),
        value<UserStatus>("UserStatus", 2, "DeletionInProgress"),
        value<PermissionState>("PermissionState", 0, "Denied"),
        value<PermissionState>("PermissionState", 1, "Granted"),
        value<PermissionState>("PermissionState", 2, "Inherited"),
        value<TextMarkupType>("TextMarkupType", 1, "TextPlain"),
        value<TextMarkupType>("TextMarkupType", 2, "TextHtml"),
        value<TextMarkupType>("TextMarkupType", 3, "TextMarkdown"),
        value<TextMarkupType>("TextMarkupType", 4, "TextCode"),
        value<TextMarkupType>("TextMarkupType", 5, "TextLatex"),
        value<TextMessagePriority>("TextMessagePriority", 0, "Blocker"),
        value<TextMessagePriority>("TextMessagePriority", 1, "Critical"),
        value<TextMessagePriority>("TextMessagePriority", 2, "High"),
        value<TextMessagePriority>("TextMessagePriority", 3, "Normal"),
        value<TextMessagePriority>("TextMessagePriority", 4, "Low"),
        value<TextMessagePriority>("TextMessagePriority", 5, "Trivial"),
        value<TextMessageType>("TextMessageType", 0, "Regular"),
        value<TextMessageType>("TextMessageType", 256, "Issue"),
        value<TextMessageType>("TextMessageType", 512, "Meeting"),
        value<IssueType>("IssueType", 1, "Task"),
        value<IssueType>("IssueType", 2, "Subtask"),
        value<IssueType>("IssueType", 3, "Bug"),
        value<IssueType>("IssueType", 4, "Epic"),
        value<IssueType>("IssueType", 5, "Story"),
        value<IssueType>("IssueType", 6, "FeatureRequest"),
        value<IssueType>("IssueType", 7, "MergeRequest"),
        value<IssueStatus>("IssueStatus", 1, "Backlog"),
        value<IssueStatus>("IssueStatus", 2, "ToDo"),
        value<IssueStatus>("IssueStatus", 3, "InProgress"),
        value<IssueStatus>("IssueStatus", 4, "ToVerify"),
        value<IssueStatus>("IssueStatus", 5, "Done"),
        value<IssueStatus>("IssueStatus", 7, "Declined"),
        value<RoomType>("RoomType", 0, "Private"),
        value<RoomType>("RoomType", 1, "Public"),
        value<AttachmentState>("AttachmentState", 1, "Initial"),
        value<AttachmentState>("AttachmentState", 5, "ChecksumCalculationOnClientSideInProgress"),
        value<AttachmentState>("AttachmentState", 7, "ChecksumCalculationOnClientSideFailed"),
        value<AttachmentState>("AttachmentState", 8, "UploadFromClientToServerInProgress"),
        value<AttachmentState>("AttachmentState", 9, "UploadFromClientToServerFailed"),
        value<AttachmentState>("AttachmentState", 12, "ChecksumVerificationOnServerSideInProgress"),
        value<AttachmentState>("AttachmentState", 13, "ChecksumVerificationOnServerSideMismatch"),
        value<AttachmentState>("AttachmentState", 14, "ChecksumVerificationOnServerSideFailed"),
        value<AttachmentState>("AttachmentState", 15, "ReadyForDownloadFromServerToClient"),
        value<LocalDataItemDataType>("LocalDataItemDataType", 0, "Undefined"),
        value<LocalDataItemDataType>("LocalDataItemDataType", 1, "TextMessagesReadTimestamps"),
        value<LocalDataItemDataType>("LocalDataItemDataType", 2, "StorageCache"),
        value<ServerPropertyType>("ServerPropertyType", 0, "Undefined"),
        value<ServerPropertyType>("ServerPropertyType", 1, "BasicGlobalPermissions"),
        value<ServerPropertyType>("ServerPropertyType", 2, "WebApiAccessTokens"),
        value<ServerPropertyType>("ServerPropertyType", 3, "BasicPublicRoomPermissions"),
        value<ServerPropertyType>("ServerPropertyType", 4, "BasicPrivateRoomPermissions"),
        value<ServerPropertyType>("ServerPropertyType", 6, "ServerSslOptions"),
        value<ServerPropertyType>("ServerPropertyType", 7, "PushNotificationOptions"),
        value<ServerPropertyType>("ServerPropertyType", 8, "DirectoryServerOptions"),
        value<ServerPropertyType>("ServerPropertyType", 9, "SmtpServerOptions"),
        value<ServerPropertyType>("ServerPropertyType", 10, "UserSelfRegistrationOptions"),
        value<ServerPropertyType>("ServerPropertyType", 11, "TorvexServerId"),
        value<ServerPropertyType>("ServerPropertyType", 12, "SelfSignedSslCertificateOptions"),
        value<UserPropertyKey>("UserPropertyKey", 0, "Undefined"),
        value<UserPropertyKey>("UserPropertyKey", 1, "Title"),
        value<UserPropertyKey>("UserPropertyKey", 2, "FirstName"),
        value<UserPropertyKey>("UserPropertyKey", 3, "MiddleName"),
        value<UserPropertyKey>("UserPropertyKey", 4, "LastName"),
        value<UserPropertyKey>("UserPropertyKey", 5, "Nickname"),
        value<UserPropertyKey>("UserPropertyKey", 6, "DateOfBirth"),
        value<UserPropertyKey>("UserPropertyKey", 7, "JobTitle"),
        value<UserPropertyKey>("UserPropertyKey", 8, "JobDepartment"),
        value<UserPropertyKey>("UserPropertyKey", 9, "JobDescription"),
        value<UserPropertyKey>("UserPropertyKey", 10, "PhoneNumbers"),
        value<UserPropertyKey>("UserPropertyKey", 11, "EmailAddresses"),
        value<UserPropertyKey>("UserPropertyKey", 12, "SocialProfileUrls"),
        value<UserPropertyKey>("UserPropertyKey", 13, "PostalAddresses"),
        value<UserPropertyKey>("UserPropertyKey", 14, "PersonalGlobalPermissions"),
        value<UserPropertyKey>("UserPropertyKey", 15, "IsUserForcedToChangeItsPassword"),
        value<UserPropertyKey>("UserPropertyKey", 16, "IsUserFromDirectoryServer"),
        value<UserPropertyKey>("UserPropertyKey", 17, "UserAvatar"),
        value<AttachmentUploadTaskState>("AttachmentUploadTaskState", 1, "Active"),
        value<AttachmentUploadTaskState>("AttachmentUploadTaskState", 2, "Paused"),
        value<AttachmentDownloadTaskState>("AttachmentDownloadTaskState", 1, "Active"),
        value<AttachmentDownloadTaskState>("AttachmentDownloadTaskState", 2, "Paused"),
        value<AttachmentDownloadTaskState>("AttachmentDownloadTaskState", 3, "Completed"),
        value<ClientType>("ClientType", 0, "Unknown"),
        value<ClientType>("ClientType", 1, "Windows"),
        value<ClientType>("ClientType", 2, "MacOS"),
        value<ClientType>("ClientType", 3, "LinuxDesktop"),
        value<ClientType>("ClientType", 4, "Android"),
        value<ClientType>("ClientType", 5, "iOS"),
        value<ClientType>("ClientType", 6, "Web"),
    };
    return cases;
}

class EnumerationValueTest : public testing::TestWithParam<EnumerationValueCase>
{
};

TEST_P(EnumerationValueTest, NumberReadsBackAsItselfWithItsNameAndNoLog)
{
    const EnumerationValueCase &row = GetParam();
    LogCapture log;
    EXPECT_EQ(row.ops.fromInt(row.number), row.number);
    EXPECT_EQ(row.ops.nameOf(row.number), QString::fromLatin1(row.name));
    // A known number must read silently; on failure the captured texts are printed to show what
    // was logged.
    EXPECT_EQ(log.count(), 0) << log.texts().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllClasses, EnumerationValueTest, testing::ValuesIn(allEnumerationValues()),
                         [](const testing::TestParamInfo<EnumerationValueCase> &info) {
                             // The class name is part of the test name because GoogleTest requires
                             // unique parameter names within an instantiation, and value names
                             // repeat: UserStatus_Active and AttachmentUploadTaskState_Active
                             // would otherwise both be Active.
                             return std::string(info.param.className) + "_" + info.param.name;
                         });

// Groups the value table by class name and compares each group with what allValues() returns. A
// value that is in the list but not in the table, or the other way round, fails here, and so does
// a different order.
TEST(EnumerationAllValuesTest, ListsExactlyTheTableValuesInAscendingOrder)
{
    QMap<QString, QList<int>> numbersByClass;
    QMap<QString, std::optional<QList<int>>> allValuesByClass;
    for (const EnumerationValueCase &row : allEnumerationValues()) {
        numbersByClass[QString::fromLatin1(row.className)].append(row.number);
        // Runs once per row and overwrites the entry with a fresh result for the same class, so
        // the last row of a class decides.
        allValuesByClass[QString::fromLatin1(row.className)] = row.ops.allValues();
    }
    // Catches a class dropped from the table or a misspelled className, which would form an extra
    // group. A new class in the table needs this number raised.
    EXPECT_EQ(numbersByClass.size(), 15);
    // The classes expected to offer allValues(). Adding that function to another class fails the
    // check below until its name is added here.
    const QStringList withList = {"UserStatus", "PermissionState", "IssueType", "IssueStatus", "UserPropertyKey"};
    for (auto it = allValuesByClass.cbegin(); it != allValuesByClass.cend(); ++it) {
        ASSERT_EQ(it.value().has_value(), withList.contains(it.key())) << it.key().toStdString();
        // An optional without a value must not be dereferenced, so classes without the list stop
        // at the check above.
        if (it.value()) {
            EXPECT_EQ(*it.value(), numbersByClass.value(it.key())) << it.key().toStdString();
        }
    }
}

// One number that a class does not know: the source file that must report it, the number fromInt
// falls back to, and the exact log text. The wording differs between classes, "Unexpected
// intValue" in some and "Unexpected value" in others, so the text is given per row.
struct UnknownNumberCase
{
    const char *name;
    const char *classFile;
    EnumerationOps ops;
    int number;
    int fallback;
    const char *logText;
};

template <typename E>
UnknownNumberCase unknown(const char *name, const char *classFile, int number, int fallback, const char *logText)
{
    return {name, classFile, opsOf<E>(), number, fallback, logText};
}

class EnumerationUnknownNumberTest : public testing::TestWithParam<UnknownNumberCase>
{
};

TEST_P(EnumerationUnknownNumberTest, IsLoggedOnceFromTheClassAndReadAsTheFallback)
{
    const UnknownNumberCase &row = GetParam();
    LogCapture log;
    EXPECT_EQ(row.ops.fromInt(row.number), row.fallback);
    // This has to be an ASSERT: with no captured entry, constFirst() on the next line would access
    // an empty list.
    ASSERT_EQ(log.count(), 1);
    const CapturedLogEntry entry = log.entries().constFirst();
    EXPECT_EQ(entry.type, QtCriticalMsg);
    EXPECT_EQ(entry.text, QString::fromLatin1(row.logText));
    // Checks that the entry carries the location of the class's own source file and its fromInt,
    // not that of some shared helper. Only the end of the path is compared, since the leading
    // directories depend on the build.
    EXPECT_TRUE(entry.file.endsWith(QString::fromLatin1(row.classFile))) << entry.file.toStdString();
    EXPECT_TRUE(entry.function.contains(QStringLiteral("::fromInt"))) << entry.function.toStdString();
}

// The rows pick numbers just outside the known ones, in gaps, and beyond the width of narrow
// storage. 65536 + 256 = 65792 would become 256, Issue, if cut to 16 bits before the check. 257
// would become 1 if cut to 8 bits; as 1 is also the IssueStatus fallback, the result looks right
// either way and it is the log entry that tells the two apart. For UserStatus the fallback is 1,
// Suspended, so an unreadable status does not turn into Active.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnumerationUnknownNumberTest,
    testing::Values(
        unknown<UserStatus>("UserStatusFallsBackToSuspendedNotActive", "UserStatus.cpp", 3, 1, "Unexpected intValue: 3"),
        unknown<UserStatus>("UserStatusNegative", "UserStatus.cpp", -1, 1, "Unexpected intValue: -1"),
        unknown<PermissionState>("PermissionStateFallsBackToInherited", "PermissionState.cpp", 7, 2,
                                 "Unexpected intValue: 7"),
        unknown<TextMarkupType>("TextMarkupTypeZero", "TextMarkupType.cpp", 0, 1, "Unexpected value: 0"),
        unknown<TextMessagePriority>("TextMessagePriorityNegative", "TextMessagePriority.cpp", -1, 3,
                                     "Unexpected value: -1"),
        unknown<TextMessagePriority>("TextMessagePriorityAboveHighest", "TextMessagePriority.cpp", 6, 3,
                                     "Unexpected value: 6"),
        unknown<TextMessageType>("TextMessageTypeOne", "TextMessageType.cpp", 1, 0, "Unexpected value: 1"),
        unknown<TextMessageType>("TextMessageTypeBelowIssue", "TextMessageType.cpp", 255, 0, "Unexpected value: 255"),
        unknown<TextMessageType>("TextMessageTypeDoesNotWrapTo16Bits", "TextMessageType.cpp", 65536 + 256, 0,
                                 "Unexpected value: 65792"),
        unknown<IssueType>("IssueTypeZero", "IssueType.cpp", 0, 1, "Unexpected value: 0"),
        unknown<IssueType>("IssueTypeAboveHighest", "IssueType.cpp", 8, 1, "Unexpected value: 8"),
        unknown<IssueStatus>("IssueStatusGapSix", "IssueStatus.cpp", 6, 1, "Unexpected value: 6"),
        unknown<IssueStatus>("IssueStatusDoesNotWrapTo8Bits", "IssueStatus.cpp", 257, 1, "Unexpected value: 257"),
        unknown<RoomType>("RoomTypeTwo", "RoomType.cpp", 2, 0, "Unexpected value: 2"),
        unknown<AttachmentState>("AttachmentStateZero", "AttachmentState.cpp", 0, 1, "Unexpected intValue: 0"),
        unknown<AttachmentState>("AttachmentStateGapTwo", "AttachmentState.cpp", 2, 1, "Unexpected intValue: 2"),
        unknown<AttachmentState>("AttachmentStateGapEleven", "AttachmentState.cpp", 11, 1, "Unexpected intValue: 11"),
        unknown<AttachmentState>("AttachmentStateAboveHighest", "AttachmentState.cpp", 16, 1,
                                 "Unexpected intValue: 16"),
        unknown<LocalDataItemDataType>("LocalDataItemDataTypeThree", "LocalDataItemDataType.cpp", 3, 0,
                                       "Unexpected value: 3"),
        unknown<ServerPropertyType>("ServerPropertyTypeGapFive", "ServerPropertyType.cpp", 5, 0,
                                    "Unexpected value: 5"),
        unknown<UserPropertyKey>("UserPropertyKeyAboveAvatar", "UserPropertyKey.cpp", 18, 0,
                                 "Unexpected intValue: 18"),
        unknown<AttachmentUploadTaskState>("AttachmentUploadTaskStateThree", "AttachmentUploadTaskState.cpp", 3, 1,
                                           "Unexpected value: 3"),
        unknown<AttachmentDownloadTaskState>("AttachmentDownloadTaskStateZero", "AttachmentDownloadTaskState.cpp", 0,
                                             1, "Unexpected value: 0"),
        unknown<ClientType>("ClientTypeSeven", "ClientType.cpp", 7, 0, "Unexpected intValue: 7")),
    rowName<UnknownNumberCase>);

// One unlisted number placed directly into an enumeration object, with the log text that name()
// must produce for it.
struct UnknownMemberCase
{
    const char *name;
    EnumerationOps ops;
    int number;
    const char *logText;
};

class EnumerationUnknownMemberTest : public testing::TestWithParam<UnknownMemberCase>
{
};

// With no name to return, name() gives the number as text, so the printed form still identifies
// the value. The log text depends on the class: some put the number in quotes, others print it
// plain.
TEST_P(EnumerationUnknownMemberTest, NameIsTheNumberAfterOneCriticalEntry)
{
    const UnknownMemberCase &row = GetParam();
    LogCapture log;
    EXPECT_EQ(row.ops.nameOf(row.number), QString::number(row.number));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QString::fromLatin1(row.logText)});
    // Counts entries of all severities, which the comparison of critical texts above does not do,
    // and guards constFirst() below.
    ASSERT_EQ(log.count(), 1);
    EXPECT_TRUE(log.entries().constFirst().function.contains(QStringLiteral("::name")));
}

// The row with -300 shows that the sign survives storage: an unsigned 16-bit field would print
// 65236 instead. Number 6 is the gap in IssueStatus, so a number between known ones is treated
// like one beyond them.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnumerationUnknownMemberTest,
    testing::Values(UnknownMemberCase{"UserStatusQuotesTheNumber", opsOf<UserStatus>(), 9, "Unexpected m_value: \"9\""},
                    UnknownMemberCase{"IssueStatusGap", opsOf<IssueStatus>(), 6, "Unexpected m_value: \"6\""},
                    UnknownMemberCase{"TextMessageTypeSigned16Bits", opsOf<TextMessageType>(), -300,
                                      "Unexpected m_value: \"-300\""},
                    UnknownMemberCase{"AttachmentStatePlainNumber", opsOf<AttachmentState>(), 3,
                                      "Unexpected m_value: 3"},
                    UnknownMemberCase{"ClientTypePlainNegativeNumber", opsOf<ClientType>(), -5,
                                      "Unexpected m_value: -5"}),
    rowName<UnknownMemberCase>);

// One ordered pair of user states and whether the change from the first to the second is
// permitted.
struct TransitionCase
{
    const char *name;
    UserStatus::Value from;
    UserStatus::Value to;
    bool allowed;
};

class UserStatusTransitionTest : public testing::TestWithParam<TransitionCase>
{
};

TEST_P(UserStatusTransitionTest, FollowsTheTransitionTable)
{
    LogCapture log;
    EXPECT_EQ(UserStatus(GetParam().from).isTransitionAllowed(GetParam().to), GetParam().allowed);
    // A refused change between two known states is an ordinary answer and must not be logged,
    // unlike an unknown state.
    EXPECT_EQ(log.count(), 0);
}

// All nine ordered pairs of the three states are listed. Staying in the same state does not count
// as an allowed change. From DeletionInProgress the one way out is Suspended, so getting back to
// Active takes two steps: first Suspended, then Active. A fourth state would need seven more rows
// to keep the table complete.
INSTANTIATE_TEST_SUITE_P(
    AllPairs, UserStatusTransitionTest,
    testing::Values(TransitionCase{"ActiveToActive", UserStatus::Active, UserStatus::Active, false},
                    TransitionCase{"ActiveToSuspended", UserStatus::Active, UserStatus::Suspended, true},
                    TransitionCase{"ActiveToDeletion", UserStatus::Active, UserStatus::DeletionInProgress, true},
                    TransitionCase{"SuspendedToActive", UserStatus::Suspended, UserStatus::Active, true},
                    TransitionCase{"SuspendedToSuspended", UserStatus::Suspended, UserStatus::Suspended, false},
                    TransitionCase{"SuspendedToDeletion", UserStatus::Suspended, UserStatus::DeletionInProgress, true},
                    TransitionCase{"DeletionToActive", UserStatus::DeletionInProgress, UserStatus::Active, false},
                    TransitionCase{"DeletionToSuspended", UserStatus::DeletionInProgress, UserStatus::Suspended, true},
                    TransitionCase{"DeletionToDeletion", UserStatus::DeletionInProgress,
                                   UserStatus::DeletionInProgress, false}),
    rowName<TransitionCase>);

// Number 5 is no UserStatus, and the cast gets it past fromInt. The method must refuse it and log
// the new value itself, so a bad argument can be told from a forbidden transition.
TEST(UserStatusTransitionTest, UnknownNewValueIsLoggedAndRefused)
{
    LogCapture log;
    EXPECT_FALSE(UserStatus(UserStatus::Suspended).isTransitionAllowed(UserStatus::Value(5)));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Unexpected newValue: 5"});
}

TEST(ClientTypeTest, OnlyAndroidAndIosAreMobile)
{
    // The bounds 0 to 6 cover the ClientType numbers in the value table. A client type added as 7
    // is not visited until the upper bound is raised.
    for (int number = 0; number <= 6; ++number) {
        const bool mobile = number == ClientType::Android || number == ClientType::iOS;
        EXPECT_EQ(ClientType::fromInt(number).isMobile(), mobile) << number;
    }
}

// Goes through all nine pairs of the three states. Denied overridden by Granted gives Granted, and
// Granted overridden by Denied gives Denied, so neither outranks the other; Denied overridden by
// Inherited stays Denied. Two Inherited states give Inherited, so the result can still be
// undecided.
TEST(PermissionStateTest, OverriddenByTakesTheOtherStateUnlessItIsInherited)
{
    const QList<PermissionState> states = PermissionState::allValues();
    for (const PermissionState &own : states) {
        for (const PermissionState &other : states) {
            const PermissionState expected = other == PermissionState::Inherited ? own : other;
            EXPECT_EQ(own.overriddenBy(other), expected) << own.name().toStdString() << " by "
                                                         << other.name().toStdString();
        }
    }
}

} // namespace
