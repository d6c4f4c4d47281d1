#include "text_messages/TextMessage.h"
#include "RowName.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

TextMessage sampleMessage(qint64 parentTextMessageId = 0)
{
    TextMessageProperties properties;
    properties.m_priority = TextMessagePriority::High;
    properties.m_lastEditedUtcMillis = 111;
    properties.m_textMessageReadTimestamps.insert(1, 1000);
    properties.m_textMessageReadTimestamps.insert(2, 2000);
    properties.m_textMessageReadTimestamps.insert(3, 3000);
    properties.m_userReactions.setUserReaction(2, QStringLiteral("👍"), 2500);
    return TextMessage(10, 1, 20, parentTextMessageId, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                       QStringLiteral("Fix the build"), properties, 1000, 3000);
}

TEST(TextMessageEditTest, MarkEditedByLeavesOnlyTheEditorAsReaderAtTheNewTime)
{
    TextMessage message = sampleMessage();
    message.markEditedBy(2, 5000);

    EXPECT_EQ(message.lastModifiedUtcMillis(), 5000);
    EXPECT_EQ(message.properties().m_textMessageReadTimestamps.toStdMap(), (std::map<qint64, qint64>{{2, 5000}}));

    // Nothing else of the message changes.
    TextMessage expected = sampleMessage();
    TextMessageProperties properties = expected.properties();
    properties.m_textMessageReadTimestamps.clear();
    properties.m_textMessageReadTimestamps.insert(2, 5000);
    expected.setProperties(properties);
    expected.setLastModifiedUtcMillis(5000);
    EXPECT_EQ(message, expected) << message.toString().toStdString();
}

TEST(TextMessageEditTest, EditorWhoHadNotReadBecomesTheOnlyReaderAtTheCurrentTime)
{
    TextMessage message = sampleMessage();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    message.markEditedBy(8);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    EXPECT_GE(message.lastModifiedUtcMillis(), before);
    EXPECT_LE(message.lastModifiedUtcMillis(), after);
    EXPECT_EQ(message.properties().m_textMessageReadTimestamps.toStdMap(),
              (std::map<qint64, qint64>{{8, message.lastModifiedUtcMillis()}}));
}

TEST(TextMessageEditTest, SettersChangeOneFieldAndLeaveTheReadersAlone)
{
    TextMessage message = sampleMessage();
    message.setTextMessageType(TextMessageType::Meeting);
    message.setTextMarkupType(TextMarkupType::TextPlain);
    message.setText(QStringLiteral("other"));
    message.setLastModifiedUtcMillis(9000);
    EXPECT_EQ(message.textMessageType(), TextMessageType::Meeting);
    EXPECT_EQ(message.textMarkupType(), TextMarkupType::TextPlain);
    EXPECT_EQ(message.text(), QStringLiteral("other"));
    EXPECT_EQ(message.lastModifiedUtcMillis(), 9000);
    EXPECT_EQ(message.createdUtcMillis(), 1000);
    EXPECT_EQ(message.properties(), sampleMessage().properties());
}

TEST(TextMessageDiscussionTest, OnlyAPositiveParentIdPutsAMessageInADiscussion)
{
    for (const auto &[parentId, inDiscussion] : {std::pair<qint64, bool>{0, false}, {-1, false}, {5, true}}) {
        EXPECT_EQ(sampleMessage(parentId).isInDiscussion(), inDiscussion) << parentId;
        EXPECT_EQ(TextMessage::isInDiscussion(parentId), inDiscussion) << parentId;
    }
    EXPECT_FALSE(TextMessage().isInDiscussion());
}

struct SameIdsCase
{
    const char *name;
    std::function<TextMessage()> other;
    bool sameIds;
};

class TextMessageSameIdsTest : public testing::TestWithParam<SameIdsCase>
{
};

TEST_P(TextMessageSameIdsTest, ComparesMessageRoomAuthorAndParentOnly)
{
    EXPECT_EQ(sampleMessage().hasSameIds(GetParam().other()), GetParam().sameIds);
    EXPECT_EQ(GetParam().other().hasSameIds(sampleMessage()), GetParam().sameIds);
}

INSTANTIATE_TEST_SUITE_P(
    SameIds, TextMessageSameIdsTest,
    testing::Values(SameIdsCase{"DifferentContentAndTimes",
                                [] {
                                    TextMessage m(10, 1, 20, 0, TextMessageType::Regular, TextMarkupType::TextHtml,
                                                  QStringLiteral("x"), TextMessageProperties(), 7, 8);
                                    m.markEditedBy(4, 9);
                                    return m;
                                },
                                true},
                    SameIdsCase{"OtherParent", [] { return sampleMessage(5); }, false},
                    SameIdsCase{"OtherMessageId",
                                [] {
                                    const TextMessage s = sampleMessage();
                                    return TextMessage(11, 1, 20, 0, s.textMessageType(), s.textMarkupType(), s.text(),
                                                       s.properties(), 1000, 3000);
                                },
                                false},
                    SameIdsCase{"OtherAuthor",
                                [] {
                                    const TextMessage s = sampleMessage();
                                    return TextMessage(10, 2, 20, 0, s.textMessageType(), s.textMarkupType(), s.text(),
                                                       s.properties(), 1000, 3000);
                                },
                                false},
                    SameIdsCase{"OtherRoom",
                                [] {
                                    const TextMessage s = sampleMessage();
                                    return TextMessage(10, 1, 21, 0, s.textMessageType(), s.textMarkupType(), s.text(),
                                                       s.properties(), 1000, 3000);
                                },
                                false}),
    rowName<SameIdsCase>);

TEST(TextMessageEqualityTest, TextIsComparedExactlyAndReactionsCount)
{
    TextMessage upper = sampleMessage();
    upper.setText(QStringLiteral("FIX THE BUILD"));
    EXPECT_NE(upper, sampleMessage());

    TextMessage reacted = sampleMessage();
    TextMessageProperties properties = reacted.properties();
    properties.m_userReactions.setUserReaction(3, QStringLiteral("👍"), 2600);
    reacted.setProperties(properties);
    EXPECT_NE(reacted, sampleMessage());

    EXPECT_EQ(sampleMessage(), sampleMessage());
    EXPECT_EQ(TextMessage(), TextMessage());
    EXPECT_NE(TextMessage(), TextMessage(0, 0, 0, 0, TextMessageType::Regular, TextMarkupType::TextPlain, QString(),
                                         TextMessageProperties(), 0, 0));
}

TEST(TextMessageTextTest, PrintsTheFieldsInOrderAndNullAsNull)
{
    EXPECT_EQ(TextMessage().toString(), QStringLiteral("TextMessage[Null]"));
    EXPECT_EQ(sampleMessage(5).toString(),
              QStringLiteral("TextMessage[m_textMessageId=10, m_userId=1, m_roomId=20, m_parentTextMessageId=5, "
                             "m_textMessageType.name()=Issue, m_textMarkupType.name()=TextMarkdown, "
                             "m_text=Fix the build, m_properties=TextMessageProperties["
                             "m_priority.name()=High, m_lastEditedUtcMillis=111, "
                             "m_textMessageReadTimestamps=TextMessageReadTimestamps[1:1000, 2:2000, 3:3000], "
                             "m_issueType.name()=Task, m_issueStatus.name()=Backlog, m_issueAssignees={}, "
                             "m_dateTimeDuration.toDebugString()=DateTimeDuration[Null], "
                             "m_repliedToTextMessageId=-1], "
                             "m_createdUtcMillis=1000, m_lastModifiedUtcMillis=3000]"));
}

} // namespace
