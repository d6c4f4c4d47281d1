/*
 * Checks value types on their own, outside the messages that carry them: byte forms, ping-time
 * arithmetic, address text, equality, the chart checksum and printed text. Where many inputs share
 * one check, a struct describes a row, a parameterized fixture binds it to a test body and
 * INSTANTIATE_TEST_SUITE_P supplies the rows. Input bytes and printed texts are given as
 * functions, so that they are built inside the running test and not while the table is set up.
 * Tests of faulty bytes start a LogCapture first and then compare what was logged.
 */
#include "values/IntercomPeers.h"
#include "values/PingScore.h"
#include "values/PingTimes.h"
#include "values/SvcVideoFrame.h"
#include "values/TextMessageBroadcastRecipients.h"
#include "values/TorvexServerHealth.h"
#include "values/UserIntercomSummary.h"
#include "values/UserSessionInfo.h"
#include "values/UserSessionSettings.h"
#include "values/UsersToRoomsChart.h"

#include "serialization/ArgList.h"

#include "EntityMapSamples.h"
#include "LogCapture.h"
#include "MessageReadCase.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <functional>

namespace {

// The values of this family log without a source location.
void expectLogWithoutLocation(const LogCapture &log, const QStringList &expectedTexts)
{
    // The first check covers critical entries and the second the total, so together they also rule
    // out extra entries of other levels.
    EXPECT_EQ(log.texts(QtCriticalMsg), expectedTexts);
    EXPECT_EQ(log.count(), expectedTexts.size());
    for (const CapturedLogEntry &entry : log.entries()) {
        EXPECT_TRUE(entry.file.isEmpty()) << entry.toString().toStdString();
        EXPECT_EQ(entry.line, 0);
        EXPECT_TRUE(entry.function.isEmpty()) << entry.toString().toStdString();
    }
}

// UserSessionSettings byte form

struct SettingsCase
{
    const char *name;
    std::function<QByteArray()> bytes;
    // A default-constructed value stands here for a refused read, since null compares unequal to
    // three false flags.
    UserSessionSettings expected;
    // An empty string means that nothing may be logged.
    std::function<QString()> logLine;
};

ArgList boolList(std::initializer_list<bool> values)
{
    ArgList args;
    for (const bool value : values)
        args.addBool(value);
    return args;
}

// Puts the wrong type at index 2. The reader must refuse this and not fall back to the form with
// two flags.
ArgList twoBoolsAndInt8()
{
    ArgList args = boolList({true, true});
    args.addInt8(1);
    return args;
}

ArgList int8ThenBool()
{
    ArgList args;
    args.addInt8(1);
    args.addBool(true);
    return args;
}

ArgList threeBoolsAndMore()
{
    ArgList args = boolList({false, true, true});
    args.addInt64(9);
    return args;
}

const auto noLog = [] { return QString(); };

// Has no state of its own; it ties SettingsCase to the test as its parameter type.
class UserSessionSettingsReadTest : public testing::TestWithParam<SettingsCase>
{
};

TEST_P(UserSessionSettingsReadTest, ReadsTwoOrThreeFlagsOrGivesNull)
{
    const SettingsCase &c = GetParam();
    // The capture must exist before fromByteArray runs, or its log entries would be missed.
    LogCapture log;
    EXPECT_EQ(UserSessionSettings::fromByteArray(c.bytes()), c.expected) << c.expected.toString().toStdString();
    const QString line = c.logLine();
    // The empty string has to become an empty list, because a list holding one empty string would
    // demand one log entry.
    expectLogWithoutLocation(log, line.isEmpty() ? QStringList{} : QStringList{line});
}

// Two flags leave the third false, and items after the third are ignored. Empty bytes count as an
// ArgList without items and so log the wrong-arguments line, while bytes that form no ArgList log
// a different text.
INSTANTIATE_TEST_SUITE_P(Forms, UserSessionSettingsReadTest,
    testing::Values(
        SettingsCase{"TwoFlagsLeaveVideoEchoOff", [] { return boolList({true, false}).toByteArray(); },
                     UserSessionSettings(true, false, false), noLog},
        SettingsCase{"ThreeFlags", [] { return boolList({false, true, true}).toByteArray(); },
                     UserSessionSettings(false, true, true), noLog},
        SettingsCase{"ExtraItemsAreIgnored", [] { return threeBoolsAndMore().toByteArray(); },
                     UserSessionSettings(false, true, true), noLog},
        SettingsCase{"ThirdItemNotABool", [] { return twoBoolsAndInt8().toByteArray(); }, UserSessionSettings(),
                     [] { return wrongArgsLine(twoBoolsAndInt8()); }},
        SettingsCase{"FirstItemNotABool", [] { return int8ThenBool().toByteArray(); }, UserSessionSettings(),
                     [] { return wrongArgsLine(int8ThenBool()); }},
        SettingsCase{"OneFlagOnly", [] { return boolList({true}).toByteArray(); }, UserSessionSettings(),
                     [] { return wrongArgsLine(boolList({true})); }},
        SettingsCase{"EmptyBytesAreAnEmptyList", [] { return QByteArray(); }, UserSessionSettings(),
                     [] { return wrongArgsLine(ArgList()); }},
        SettingsCase{"NoArgList", [] { return QByteArray("\xff\x01", 2); }, UserSessionSettings(),
                     [] { return QStringLiteral("Cannot create ArgList from QByteArray"); }}),
    rowName<SettingsCase>);

// Nullness is lost on the way: the byte form has no mark for it, so a null value returns as a
// non-null one with its flags false.
TEST(UserSessionSettingsWriteTest, NullIsWrittenAsThreeFalseFlagsAndReadsBackNotNull)
{
    const QByteArray bytes = UserSessionSettings().toByteArray();
    EXPECT_EQ(bytes, boolList({false, false, false}).toByteArray());
    const UserSessionSettings read = UserSessionSettings::fromByteArray(bytes);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read, UserSessionSettings(false, false, false));
    EXPECT_NE(read, UserSessionSettings());
    EXPECT_EQ(UserSessionSettings::fromByteArray(UserSessionSettings(true, false, true).toByteArray()),
              UserSessionSettings(true, false, true));
}

// TextMessageBroadcastRecipients byte form

TEST(TextMessageBroadcastRecipientsTest, NullIsEmptyBytesBothWaysWithoutLog)
{
    // Unlike UserSessionSettings, this type takes empty bytes as its null form and not as an
    // error, so nothing is logged.
    LogCapture log;
    EXPECT_TRUE(TextMessageBroadcastRecipients().toByteArray().isEmpty());
    EXPECT_TRUE(TextMessageBroadcastRecipients::fromByteArray(QByteArray()).isNull());
    EXPECT_EQ(log.count(), 0);
}

TEST(TextMessageBroadcastRecipientsTest, ValueReadsBackEqual)
{
    // The repeated 3 and the unsorted order must survive, as these ids are a plain list and not a
    // set.
    const TextMessageBroadcastRecipients recipients({3, -1, 3}, false, {}, true);
    ArgList expected;
    // The items follow the constructor: user ids, the flag for all users, room ids, the flag for
    // all rooms.
    expected.addInt64Vector({3, -1, 3});
    expected.addBool(false);
    expected.addInt64Vector({});
    expected.addBool(true);
    EXPECT_EQ(recipients.toByteArray(), expected.toByteArray());
    const TextMessageBroadcastRecipients read = TextMessageBroadcastRecipients::fromByteArray(expected.toByteArray());
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read, recipients);
}

struct RecipientsFailureCase
{
    const char *name;
    std::function<QByteArray()> bytes;
    const char *logLine;
};

class TextMessageBroadcastRecipientsFailureTest : public testing::TestWithParam<RecipientsFailureCase>
{
};

// A failed read must give null and exactly one critical entry, so a second message about the same
// bytes would fail the test.
TEST_P(TextMessageBroadcastRecipientsFailureTest, GivesNullWithTheReadersErrorText)
{
    LogCapture log;
    EXPECT_TRUE(TextMessageBroadcastRecipients::fromByteArray(GetParam().bytes()).isNull());
    expectLogWithoutLocation(log, {QString::fromLatin1(GetParam().logLine)});
}

// Indexes in the texts count from 0. The second item is index 1, and a list of three items lacks
// index 3.
INSTANTIATE_TEST_SUITE_P(Failures, TextMessageBroadcastRecipientsFailureTest,
    testing::Values(RecipientsFailureCase{"NoArgList", [] { return QByteArray("\xff", 1); },
                                          "\"Cannot create ArgList from QByteArray\""},
                    RecipientsFailureCase{"SecondItemNotABool",
                                          [] {
                                              ArgList args;
                                              args.addInt64Vector({1});
                                              args.addInt8(1);
                                              return args.toByteArray();
                                          },
                                          "\"Cannot read bool by index 1\""},
                    RecipientsFailureCase{"LastItemMissing",
                                          [] {
                                              ArgList args;
                                              args.addInt64Vector({1});
                                              args.addBool(true);
                                              args.addInt64Vector({2});
                                              return args.toByteArray();
                                          },
                                          "\"Cannot read bool by index 3\""}),
    rowName<RecipientsFailureCase>);

// Ping-time lists

QList<qint16> countingTimes(int count)
{
    // Entry i has the value i, so an expected list shows directly which positions were kept.
    QList<qint16> times;
    for (int i = 0; i < count; ++i)
        times.append(qint16(i));
    return times;
}

TEST(PingTimesAppendTest, KeepsTheNewestSixtyFour)
{
    // The list holds 0 to 63 and is full. Appending 999 pushes out the 0, so it then starts with
    // 1.
    QList<qint16> times = countingTimes(64);
    PingTimes::appendPingTime(&times, 999);
    ASSERT_EQ(times.size(), 64);
    EXPECT_EQ(times.first(), 1);
    EXPECT_EQ(times.last(), 999);

    QList<qint16> shortList;
    PingTimes::appendPingTime(&shortList, 7);
    EXPECT_EQ(shortList, QList<qint16>{7});
}

struct LastTimesCase
{
    const char *name;
    int listLength;
    int count;
    QList<qint16> expected;
};

class PingTimesLastTest : public testing::TestWithParam<LastTimesCase>
{
};

TEST_P(PingTimesLastTest, GivesTheNewestEntriesInOrder)
{
    EXPECT_EQ(PingTimes::lastPingTimes(countingTimes(GetParam().listLength), GetParam().count), GetParam().expected);
}

// A count of 3 from the list 0 to 9 gives 7, 8, 9, still oldest first. Zero and negative counts
// give an empty list, and 1000 gives the ten entries that exist.
INSTANTIATE_TEST_SUITE_P(Counts, PingTimesLastTest,
    testing::Values(LastTimesCase{"Zero", 10, 0, {}}, LastTimesCase{"Negative", 10, -3, {}},
                    LastTimesCase{"MoreThanHeld", 10, 1000, countingTimes(10)},
                    LastTimesCase{"Three", 10, 3, {7, 8, 9}}, LastTimesCase{"EmptyList", 0, 5, {}}),
    rowName<LastTimesCase>);

struct ScoreCase
{
    const char *name;
    QList<qint16> times;
    PingScore expected;
};

class PingScoreTest : public testing::TestWithParam<ScoreCase>
{
};

// Latency is the sum divided by the number of entries; jitter is the sum of absolute changes
// between neighbours divided by the number of changes, one less than the entries.
TEST_P(PingScoreTest, MeanTimeAndMeanChange)
{
    const PingScore score = PingTimes::calcPingScore(GetParam().times);
    EXPECT_EQ(score, GetParam().expected) << score.toString().toStdString();
}

// For {10, 20, 15} the mean is 45 / 3 = 15 and the jitter (10 + 5) / 2 = 7.5, cut to 7. For {-7,
// -8} the mean is -15 / 2 = -7.5, cut toward zero to -7. Sixty-four times 32767 is 2097088, so the
// sum needs more than 16 bits. A change of 65535 does not fit in qint16 and must come out as 32767
// instead of wrapping to -1.
INSTANTIATE_TEST_SUITE_P(Lists, PingScoreTest,
    testing::Values(ScoreCase{"Empty", {}, PingScore(0, 0)}, ScoreCase{"OneEntry", {100}, PingScore(100, 0)},
                    ScoreCase{"JitterTruncated", {10, 20, 15}, PingScore(15, 7)},
                    ScoreCase{"AcrossZero", {-5, 5}, PingScore(0, 10)},
                    ScoreCase{"NegativeMeanTruncatesTowardZero", {-7, -8}, PingScore(-7, 1)},
                    ScoreCase{"FullSixtyFourAtTheMaximum", QList<qint16>(64, 32767), PingScore(32767, 0)},
                    ScoreCase{"JitterAboveTheRangeStaysPositive", {-32768, 32767}, PingScore(0, 32767)}),
    rowName<ScoreCase>);

// Dotted address text

struct AddressCase
{
    const char *name;
    quint32 address;
    const char *expected;
};

class IpV4AddressTextTest : public testing::TestWithParam<AddressCase>
{
};

TEST_P(IpV4AddressTextTest, OctetsMostSignificantFirst)
{
    EXPECT_EQ(UserSessionInfo::ipV4AddressToString(GetParam().address), QString::fromLatin1(GetParam().expected));
}

// For 0xC0A8010A the bytes are C0 = 192, A8 = 168, 01 = 1 and 0A = 10, printed in that order
// without padding.
INSTANTIATE_TEST_SUITE_P(Addresses, IpV4AddressTextTest,
    testing::Values(AddressCase{"Zero", 0, "0.0.0.0"}, AddressCase{"AllBitsSet", 0xFFFFFFFFu, "255.255.255.255"},
                    AddressCase{"PrivateAddress", 0xC0A8010Au, "192.168.1.10"},
                    AddressCase{"Loopback", 0x7F000001u, "127.0.0.1"}),
    rowName<AddressCase>);

// Sets and equality

TEST(IntercomPeersTest, SortsAndDropsRepeatedIds)
{
    // The constructor normalizes its ids, so peers built from different orders or with repeats
    // compare equal.
    const IntercomPeers peers({5, 3, 5, 1});
    EXPECT_EQ(peers.roomIds(), (QList<qint64>{1, 3, 5}));
    EXPECT_EQ(peers, IntercomPeers({1, 3, 5}));
    EXPECT_NE(peers, IntercomPeers({1, 3}));
    EXPECT_TRUE(peers.contains(3));
    EXPECT_FALSE(peers.contains(4));
}

TEST(UserIntercomSummaryTest, AnyDifferingFieldMakesSummariesUnequal)
{
    const UserIntercomSummary summary(7, {2, 1}, {3}, {}, {4});
    // The lists differ as written, {1, 2, 2} against {2, 1}, but become the same set before
    // comparing.
    EXPECT_EQ(summary, UserIntercomSummary(7, {1, 2, 2}, {3}, {}, {4}));
    EXPECT_NE(summary, UserIntercomSummary(8, {1, 2}, {3}, {}, {4}));
    EXPECT_NE(summary, UserIntercomSummary(7, {1, 2}, {3}, {}, {}));
    EXPECT_NE(summary, UserIntercomSummary(7, {1, 2}, {3}, {4}, {4}));
    // A null summary is not equal to one with user id 0 and no rooms: the null state takes part in
    // the comparison.
    EXPECT_NE(UserIntercomSummary(), UserIntercomSummary(0, {}, {}, {}, {}));
}

// Users-to-rooms chart checksum

TEST(UsersToRoomsChartChecksumTest, MatchesTheIndependentlyComputedDigest)
{
    const QByteArray checksum = sampleUsersToRoomsChart().calcChecksum();
    EXPECT_EQ(checksum.size(), 20);
    // Comparing hex text keeps a mismatch readable. The 20 bytes checked above are the length of a
    // SHA-1 digest.
    EXPECT_EQ(checksum.toHex(), entityMapSample("chart_checksum").toHex());
}

TEST(UsersToRoomsChartChecksumTest, InsertionOrderOfTheMapsDoesNotCount)
{
    const UsersToRoomsChart chart = sampleUsersToRoomsChart();
    // These entries must equal those of the sample chart. QMap iterates in key order, so -3, 7, 42
    // is the order seen whichever was inserted first.
    QMap<qint64, qint64> users;
    users.insert(7, -1);
    users.insert(-3, 1700000000000);
    users.insert(42, std::numeric_limits<qint64>::max());
    const UsersToRoomsChart reordered(42, users, chart.roomIdToLastModifiedPairs(), chart.userToRoomRelations());
    EXPECT_EQ(reordered.calcChecksum(), chart.calcChecksum());
}

TEST(UsersToRoomsChartChecksumTest, NullFlagAndRelationOrderCount)
{
    const UsersToRoomsChart chart = sampleUsersToRoomsChart();
    QList<UserToRoomRelation> swapped = chart.userToRoomRelations();
    // The relations are a list, so unlike the maps their order reaches the digest. The swap needs
    // two relations that differ, which the sample chart has.
    swapped.swapItemsAt(0, 1);
    const UsersToRoomsChart swappedChart(42, chart.userIdToLastModifiedPairs(), chart.roomIdToLastModifiedPairs(),
                                         swapped);
    EXPECT_NE(swappedChart.calcChecksum(), chart.calcChecksum());

    // A null chart with equal fields: only the leading flag byte differs.
    EXPECT_EQ(UsersToRoomsChart(0, {}, {}, {}).calcChecksum(), QCryptographicHash::hash(QByteArray(9, '\0'),
                                                                                        QCryptographicHash::Sha1));
    // The 9 hashed bytes are one flag, 1 for null, and an 8-byte user id. Empty maps and lists add
    // nothing, not even a count.
    EXPECT_EQ(UsersToRoomsChart().calcChecksum(),
              QCryptographicHash::hash(QByteArray("\x01", 1) + QByteArray(8, '\0'), QCryptographicHash::Sha1));
}

// Text forms

struct TextCase
{
    const char *name;
    std::function<QString()> text;
    const char *expected;
};

class ProtocolValueTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(ProtocolValueTextTest, PrintsTheSpecifiedPairs)
{
    EXPECT_EQ(GetParam().text(), QString::fromLatin1(GetParam().expected));
}

// User 9 gets two lists with user 3 in between, to show that users print in ascending order and
// one user's lists in the order they were inserted.
PingTimes pingTimesWithRepeatedUser()
{
    PingTimes times;
    times.insert(9, {1, 2});
    times.insert(3, {5});
    times.insert(9, {7});
    return times;
}

// Null values print [Null], except a null SvcVideoFrame, which shows its default fields with a
// size of -1x-1. Doubles print with up to six significant digits and no trailing zeros: 1 / 3
// gives 0.333333 and 100 stays 100. Charts and frames print the sizes of their collections, not
// the contents, and the client type prints as a number.
INSTANTIATE_TEST_SUITE_P(Types, ProtocolValueTextTest,
    testing::Values(
        TextCase{"NullSettings", [] { return UserSessionSettings().toString(); }, "UserSessionSettings[Null]"},
        TextCase{"SettingsWithoutNullPair", [] { return UserSessionSettings(true, false, true).toString(); },
                 "UserSessionSettings[m_isVoiceEchoEnabled=true, m_isScreenSharingEchoEnabled=false, "
                 "m_isVideoEchoEnabled=true]"},
        TextCase{"SessionInfo",
                 [] {
                     // The length is passed explicitly because the first byte is zero and would
                     // otherwise end the string.
                     return UserSessionInfo(QByteArray("\x00\xab\x10", 3), 1700000000000, 0xC0A8010Au,
                                            ClientType::iOS)
                         .toString();
                 },
                 "UserSessionInfo[m_userSessionIdHash=00ab10, m_userSessionCreatedUtcInMillis=1700000000000, "
                 "m_clientIpV4Address=192.168.1.10, m_clientType=5]"},
        TextCase{"NullSessionInfo", [] { return UserSessionInfo().toString(); }, "UserSessionInfo[Null]"},
        TextCase{"IntercomPeers", [] { return IntercomPeers({5, 3, 5, 1}).toString(); },
                 "IntercomPeers[m_roomIds={1, 3, 5}]"},
        TextCase{"NullIntercomSummary", [] { return UserIntercomSummary().toString(); }, "UserIntercomSummary[Null]"},
        TextCase{"IntercomSummary", [] { return UserIntercomSummary(7, {2, 1}, {}, {3}, {-4}).toString(); },
                 "UserIntercomSummary[m_userId=7, m_peersToReceiveAudioFrom=IntercomPeers[m_roomIds={1, 2}], "
                 "m_peersToStreamAudioTo=IntercomPeers[m_roomIds={}], "
                 "m_peersToReceiveCameraFrom=IntercomPeers[m_roomIds={3}], "
                 "m_peersToStreamCameraTo=IntercomPeers[m_roomIds={-4}]]"},
        TextCase{"PingScore", [] { return PingScore(15, 7).toString(); },
                 "PingScore[m_latencyInMillis=15, m_jitterInMillis=7]"},
        TextCase{"EmptyPingTimes", [] { return PingTimes().toString(); }, "PingTimes[]"},
        TextCase{"PingTimesByUserInInsertionOrder", [] { return pingTimesWithRepeatedUser().toString(); },
                 "PingTimes[3={5}, 9={1, 2}, 9={7}]"},
        TextCase{"NullHealth", [] { return TorvexServerHealth().toString(); }, "TorvexServerHealth[Null]"},
        TextCase{"Health",
                 [] {
                     // The arguments all differ, so two swapped fields would show in the text.
                     return TorvexServerHealth(1, 2, 3, 4, 5, 6, 7, 8, 12.5, 1.0 / 3.0, 100, 9, 10, 11, -12)
                         .toString();
                 },
                 "TorvexServerHealth[m_serverUptimeInMillis=1, m_samplingTimestampInMillis=2, "
                 "m_totalDiskSpaceInBytes=3, m_diskSpaceUsedByDatabaseInBytes=4, "
                 "m_diskSpaceUsedByAttachmentsInBytes=5, m_totalRamInBytes=6, m_freeRamInBytes=7, "
                 "m_ramUsedByCurrentProcessInBytes=8, m_totalCpuUsageInPercents=12.5, "
                 "m_cpuUsageByCurrentProcessInPercents=0.333333, m_cpuUsageByMainThreadInPercents=100, "
                 "m_tcpDataInputInBytesPerSecond=9, m_tcpDataOutputInBytesPerSecond=10, "
                 "m_udpDataInputInBytesPerSecond=11, m_udpDataOutputInBytesPerSecond=-12]"},
        TextCase{"ChartShowsSizesOnly", [] { return sampleUsersToRoomsChart().toString(); },
                 "UsersToRoomsChart[m_targetUserId=42, m_userIdToLastModifiedPairs.size()=3, "
                 "m_roomIdToLastModifiedPairs.size()=2, m_userToRoomRelations.size()=2]"},
        TextCase{"NullChart", [] { return UsersToRoomsChart().toString(); }, "UsersToRoomsChart[Null]"},
        TextCase{"NullFrameShowsItsFields", [] { return SvcVideoFrame().toString(); },
                 "SvcVideoFrame[m_sequenceNumber=0, m_isKeyFrame=false, m_layers.size()=0, "
                 "m_originalSize=QSize[-1x-1]]"},
        TextCase{"Frame",
                 [] {
                     return SvcVideoFrame(17, true, {{QSize(320, 180), 0, "a"}, {QSize(640, 360), 1, "bc"}},
                                          QSize(640, 360))
                         .toString();
                 },
                 "SvcVideoFrame[m_sequenceNumber=17, m_isKeyFrame=true, m_layers.size()=2, "
                 "m_originalSize=QSize[640x360]]"},
        TextCase{"NullRecipients", [] { return TextMessageBroadcastRecipients().toString(); },
                 "TextMessageBroadcastRecipients[Null]"},
        TextCase{"Recipients", [] { return TextMessageBroadcastRecipients({1, 2}, false, {}, true).toString(); },
                 "TextMessageBroadcastRecipients[m_userIdsToSendTo={1, 2}, m_isSendToAllUsers=false, "
                 "m_roomIdsToSendTo={}, m_isSendToAllRooms=true]"}),
    rowName<TextCase>);

} // namespace
