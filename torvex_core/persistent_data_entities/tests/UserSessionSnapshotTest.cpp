/*
 * Checks the key-value byte form of the session properties and the text of the snapshot that holds
 * them. Expected bytes are put together by hand with argMapBytes, which pins key numbers and item
 * types independently of the writer. A LogCapture is created before the bytes are read, so a test
 * can demand either silence or an exact list of critical lines.
 */
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"
#include "sessions/UserSessionSnapshot.h"
#include "sessions/UserSessionSnapshotProperties.h"

#include "LogCapture.h"
#include "ItemListBytes.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The lengths of these two values, 30 and 32, come back in the expected snapshot text, so changing
// either one means changing that text too.
const QByteArray kSessionId = QByteArray("SESSIONSECRET-0123456789abcdef");
const QByteArray kPushKey = QByteArray("PUSHKEYSECRET-0123456789abcdef!!");

// No field has its default value here, so a field lost on the way through the byte form makes the
// comparison fail.
UserSessionSnapshotProperties sampleProperties()
{
    return UserSessionSnapshotProperties(ClientType::iOS, QStringLiteral("device-token"),
                                         QStringLiteral("voip-token"), kPushKey, true);
}

TEST(UserSessionSnapshotPropertiesWriteTest, DefaultsWriteTheFiveKeysInOrderAndReadBackSilently)
{
    const QByteArray expected = argMapBytes([](ArgMap &m) {
        m.insertInt8(1, 0);
        m.insertString(2, QString());
        m.insertString(3, QString());
        m.insertByteArray(4, QByteArray());
        m.insertBool(5, false);
    });
    // Comparing hex keeps a mismatch readable when the assertion prints it.
    EXPECT_EQ(UserSessionSnapshotProperties().toByteArray().toHex(), expected.toHex());
    LogCapture log;
    EXPECT_EQ(UserSessionSnapshotProperties::fromByteArray(expected), UserSessionSnapshotProperties());
    EXPECT_EQ(UserSessionSnapshotProperties::fromByteArray(sampleProperties().toByteArray()), sampleProperties());
    EXPECT_EQ(log.count(), 0);
}

struct SnapshotReadCase
{
    const char *name;
    QByteArray bytes;
    UserSessionSnapshotProperties expected;
    // The complete list of expected log lines, not a sample: the test also compares its size with
    // the total count.
    QStringList criticalTexts;
};

class UserSessionSnapshotPropertiesReadTest : public testing::TestWithParam<SnapshotReadCase>
{
};

TEST_P(UserSessionSnapshotPropertiesReadTest, ReadsTheExpectedRecordWithExactlyTheseLogLines)
{
    LogCapture log;
    const UserSessionSnapshotProperties read = UserSessionSnapshotProperties::fromByteArray(GetParam().bytes);
    EXPECT_EQ(read, GetParam().expected) << read.toString().toStdString();
    EXPECT_EQ(log.texts(QtCriticalMsg), GetParam().criticalTexts);
    EXPECT_EQ(log.count(), GetParam().criticalTexts.size());
}

// Empty bytes count as a map without keys, so the client type is read as -1 and logged. Bytes that
// form no map at all give the defaults without that line. Only the client type complains when it
// is absent or unknown; the other keys fall back silently.
INSTANTIATE_TEST_SUITE_P(
    Reading, UserSessionSnapshotPropertiesReadTest,
    testing::Values(
        SnapshotReadCase{"EmptyBytesMissTheClientType", QByteArray(), UserSessionSnapshotProperties(),
                 {QStringLiteral("Unexpected intValue: -1")}},
        SnapshotReadCase{"NoArgMapIsTheDefaultSilently", QByteArray::fromHex("17"), UserSessionSnapshotProperties(), {}},
        SnapshotReadCase{"UnknownClientTypeIsUnknown", argMapBytes([](ArgMap &m) { m.insertInt8(1, 7); }),
                 UserSessionSnapshotProperties(), {QStringLiteral("Unexpected intValue: 7")}},
        SnapshotReadCase{"KeysOfOtherTypesKeepTheirDefaults",
                 argMapBytes([](ArgMap &m) {
                     // Only key 1 has the right item type, and its 4 gives Android. The rest must
                     // not be converted: the int32 1 under key 5, for example, does not turn into
                     // true.
                     m.insertInt8(1, 4);
                     m.insertByteArray(2, QByteArray("x"));
                     m.insertStringList(3, {QStringLiteral("y")});
                     m.insertString(4, QStringLiteral("z"));
                     m.insertInt32(5, 1);
                 }),
                 UserSessionSnapshotProperties(ClientType::Android, QString(), QString(), QByteArray(), false), {}},
        SnapshotReadCase{"ClientTypeOfAnotherTypeIsMissing",
                 argMapBytes([](ArgMap &m) {
                     // The value 5 is stored as int32 instead of int8, so it counts as missing and
                     // is reported as -1. Key 5 is still read after that failure.
                     m.insertInt32(1, 5);
                     m.insertBool(5, true);
                 }),
                 UserSessionSnapshotProperties(ClientType::Unknown, QString(), QString(), QByteArray(), true),
                 {QStringLiteral("Unexpected intValue: -1")}},
        SnapshotReadCase{"UnknownKeysAreIgnored",
                 argMapBytes([](ArgMap &m) {
                     m.insertInt8(1, 6);
                     m.insertString(3, QStringLiteral("voip"));
                     m.insertString(9, QStringLiteral("other"));
                 }),
                 UserSessionSnapshotProperties(ClientType::Web, QString(), QStringLiteral("voip"), QByteArray(), false),
                 {}}),
    rowName<SnapshotReadCase>);

TEST(UserSessionSnapshotTest, NullByDefaultAndNotNullFromTheFullConstructor)
{
    EXPECT_TRUE(UserSessionSnapshot().isNull());
    const UserSessionSnapshot snapshot(kSessionId, 7, sampleProperties(), 123456);
    EXPECT_FALSE(snapshot.isNull());
    EXPECT_EQ(snapshot.userSessionId(), kSessionId);
    EXPECT_EQ(snapshot.userId(), 7);
    EXPECT_EQ(snapshot.properties(), sampleProperties());
    EXPECT_EQ(snapshot.lastAccessedByClientUtcMillis(), 123456);
    EXPECT_EQ(UserSessionSnapshot().toString(), QStringLiteral("UserSessionSnapshot[Null]"));
}

TEST(UserSessionSnapshotTextTest, SessionIdPushKeyAndTokensAppearOnlyAsLengths)
{
    const QString text = UserSessionSnapshot(kSessionId, 7, sampleProperties(), 123456).toString();
    EXPECT_EQ(text, QStringLiteral("UserSessionSnapshot[m_userSessionId.size()=30, m_userId=7, "
                                   "m_properties=UserSessionSnapshotProperties[m_clientType.name()=iOS, "
                                   "m_clientDeviceToken.length()=12, m_voIpDeviceToken.length()=10, "
                                   "m_pushNotificationEncryptionKey.size()=32, "
                                   "m_isClientSignedByProductionCertificate=true], "
                                   "m_lastAccessedByClientUtcMillis=123456]"));
    // Searches for the first eight characters, such as "SESSIONS", and for the first eight hex
    // digits, which stand for four bytes: "SESS" would appear as 53455353. The hex search ignores
    // case because either case would reveal the value.
    for (const QByteArray &secret : {kSessionId, kPushKey}) {
        EXPECT_FALSE(text.contains(QString::fromLatin1(secret.left(8))));
        EXPECT_FALSE(text.contains(QString::fromLatin1(secret.toHex().left(8)), Qt::CaseInsensitive));
    }
    EXPECT_FALSE(text.contains(QStringLiteral("device-token")));
    EXPECT_FALSE(text.contains(QStringLiteral("voip-token")));
}

} // namespace
