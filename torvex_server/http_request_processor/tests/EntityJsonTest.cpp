/*
 * Checks the JSON built for users, rooms, messages and attachments by constructing entities in
 * memory and comparing the resulting members and values. Comparing whole objects also catches a
 * member that should not be there; the message test compares key lists instead, once per message
 * type. Ids above 2^53 run through several tests, and the last test hands the serialised text to a
 * Python process to see which digits another JSON reader gets.
 */
#include "EntityJson.h"
#include "attachments/Attachment.h"
#include "rooms/Room.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <limits>

namespace {

// 2^53 + 1 is 9007199254740993, the first positive integer a double cannot hold. Passed through a
// double it becomes 9007199254740992, so a lossy conversion shows as a difference of one.
constexpr qint64 kAbove53Bits = (qint64(1) << 53) + 1;
// 9223372036854775807 is the upper limit of the id type; as a double it would round up to 2^63,
// which no longer fits qint64.
constexpr qint64 kMaxId = std::numeric_limits<qint64>::max();

// Both sides of a key comparison are sorted, so a test depends on which members exist and not on
// their order.
QStringList sortedKeys(const QJsonObject &object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// The list is taken by value, so sorting it does not touch the shared kMessageMembers.
QStringList sorted(QStringList keys)
{
    keys.sort();
    return keys;
}

// Type and properties are the only inputs that vary, so a difference between two results comes
// from them. The first argument is the id that the tests read back as messageId.
TextMessage message(TextMessageType type, const TextMessageProperties &properties)
{
    return TextMessage(kAbove53Bits, 3, 4, 0, type, TextMarkupType::TextMarkdown, QStringLiteral("Hi <b>"), properties,
                       1000, 2000);
}

// The members common to the three message types tested here; a test appends the one member that
// its type adds.
const QStringList kMessageMembers{"messageId",   "userId",          "roomId",        "markupType",
                                  "text",        "priority",        "messageType",   "createdUtc",
                                  "lastModifiedUtc", "lastEditedUtc", "attachments"};

TEST(EntityJsonTest, AUserShowsNoPasswordAndFallsBackToItsNameForDisplay)
{
    // The user has default properties, hence no display name of its own, and a password value that
    // must not surface under any key.
    const QJsonObject json = EntityJson::userToJson(User(kMaxId, QStringLiteral("alice"), QStringLiteral("$secret"),
                                                         UserStatus::Suspended, true, UserProperties(), 11, 12));
    EXPECT_EQ(json, (QJsonObject{{"userId", kMaxId},
                                 {"userName", "alice"},
                                 {"displayName", "alice"},
                                 {"status", "Suspended"},
                                 {"isAdmin", true},
                                 {"createdUtc", 11},
                                 {"lastModifiedUtc", 12}}));
}

TEST(EntityJsonTest, ARoomCarriesTheDisplayNameItIsGiven)
{
    // The stored name and the name passed in differ, so the expected \"Bob\" proves that the
    // argument wins over the room's own name.
    const QJsonObject json = EntityJson::roomToJson(
        Room(5, RoomType::Private, QStringLiteral("stored"), RoomProperties(), 1, 2), QStringLiteral("Bob"));
    EXPECT_EQ(json, (QJsonObject{{"roomId", 5},
                                 {"roomType", "Private"},
                                 {"displayName", "Bob"},
                                 {"createdUtc", 1},
                                 {"lastModifiedUtc", 2}}));
}

TEST(EntityJsonTest, AMessageHasTheDetailsOfItsTypeOnly)
{
    // Issue and meeting details are filled in together, so whatever is left out of a result is
    // left out because of the message type and not because the data was empty.
    TextMessageProperties properties;
    properties.m_priority = TextMessagePriority::High;
    properties.m_lastEditedUtcMillis = 3000;
    properties.m_issueType = IssueType::Bug;
    properties.m_issueStatus = IssueStatus::InProgress;
    properties.m_dateTimeDuration = DateTimeDuration(5000, 600);

    const QJsonObject regular = EntityJson::textMessageToJson(message(TextMessageType::Regular, properties));
    EXPECT_EQ(sortedKeys(regular), sorted(kMessageMembers));
    EXPECT_EQ(regular.value("messageId").toInteger(), kAbove53Bits);
    EXPECT_EQ(regular.value("markupType"), "TextMarkdown");
    EXPECT_EQ(regular.value("text"), "Hi <b>");
    EXPECT_EQ(regular.value("priority"), "High");
    EXPECT_EQ(regular.value("messageType"), "Regular");
    EXPECT_EQ(regular.value("lastEditedUtc").toInteger(), 3000);
    // No attachments still gives an empty array, so a reader can iterate without testing for the
    // member.
    EXPECT_EQ(regular.value("attachments"), QJsonArray());

    const QJsonObject issue = EntityJson::textMessageToJson(message(TextMessageType::Issue, properties));
    EXPECT_EQ(sortedKeys(issue), sorted(kMessageMembers + QStringList{"issueProps"}));
    // Assignees were not set, and the member is expected as an empty array rather than being
    // dropped.
    EXPECT_EQ(issue.value("issueProps"),
              (QJsonObject{{"issueType", "Bug"}, {"issueStatus", "InProgress"}, {"issueAssignees", QJsonArray()}}));

    const QJsonObject meeting = EntityJson::textMessageToJson(message(TextMessageType::Meeting, properties));
    EXPECT_EQ(sortedKeys(meeting), sorted(kMessageMembers + QStringList{"meetingProps"}));
    EXPECT_EQ(meeting.value("meetingProps"), (QJsonObject{{"meetingTimeUtc", 5000}, {"meetingDuration", 600}}));
}

TEST(EntityJsonTest, IssueAssigneesKeepTheirOrder)
{
    TextMessageProperties properties;
    // 9, 2^53 + 1, 2 is neither ascending nor descending, so sorting in either direction would
    // change it.
    properties.m_issueAssignees = {9, kAbove53Bits, 2};
    EXPECT_EQ(EntityJson::issuePropertiesToJson(properties).value("issueAssignees"),
              (QJsonArray{9, kAbove53Bits, 2}));
}

TEST(EntityJsonTest, AnAttachmentShowsItsChecksumInLowerCaseHex)
{
    AttachmentProperties properties;
    properties.m_hasThumbnail = true;
    // fromHex reads the mixed-case text into the three bytes 00, AB, FF. The expected \"00abff\"
    // shows lower case and a leading zero byte that is kept.
    const Attachment withChecksum(7, 8, 9, AttachmentState::ReadyForDownloadFromServerToClient, QStringLiteral("a.txt"),
                                  123, QByteArray::fromHex("00ABff"), properties, 1, 2);
    EXPECT_EQ(EntityJson::attachmentToJson(withChecksum), (QJsonObject{{"attachmentId", 7},
                                                                       {"textMessageId", 8},
                                                                       {"roomId", 9},
                                                                       {"attachmentState", "ReadyForDownloadFromServerToClient"},
                                                                       {"fileName", "a.txt"},
                                                                       {"fileSize", 123},
                                                                       {"fileChecksum", "00abff"},
                                                                       {"hasThumbnail", true},
                                                                       {"createdUtc", 1},
                                                                       {"lastModifiedUtc", 2}}));
    // Without a checksum the member is an empty string. A missing member would be an undefined
    // value, which does not equal \"\".
    const Attachment without(7, 8, 9, AttachmentState::Initial, QString(), 0, QByteArray(), AttachmentProperties(), 1, 2);
    EXPECT_EQ(EntityJson::attachmentToJson(without).value("fileChecksum"), "");
}

// A client's JSON reader gets the exact ids, beyond the 53 bits a double holds.
TEST(EntityJsonTest, LargeIdsReachAJsonReaderExactly)
{
    const QJsonObject user = EntityJson::userToJson(
        User(kMaxId, QStringLiteral("a"), QString(), UserStatus::Active, false, UserProperties(), 0, 0));
    const QJsonObject text = EntityJson::textMessageToJson(message(TextMessageType::Regular, TextMessageProperties()));
    const QByteArray document =
        QJsonDocument(QJsonArray{user, text}).toJson(QJsonDocument::Indented);
    // Python reads JSON integers at full precision and prints their digits, so rounding on the
    // writing side would be visible in its output.
    QProcess python;
    python.start(QStringLiteral(TORVEX_PYTHON3),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, sys; d = json.load(sys.stdin); print(d[0]['userId'], d[1]['messageId'])")});
    python.write(document);
    // json.load reads up to the end of its input; without closing the channel the script would
    // keep waiting and the wait below would time out.
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.readAllStandardOutput().trimmed(),
              QByteArray::number(kMaxId) + ' ' + QByteArray::number(kAbove53Bits));
}

} // namespace
