/*
 * Checks the texts and fields of push notifications, and which devices a nudge reaches. The
 * parameterized cases turn one message text into a body, PushTextsTest builds whole notifications
 * from an engine that knows two users, and NudgeFanOutTest adds sessions in a room and a recording
 * sender to drive the notifier. Many checks compare a notification as one line of fields joined by
 * "|", so their expected strings depend on the order in which RecordingPushNotificationSender
 * writes the fields.
 */
#include "FakePushTextEngine.h"
#include "FakeRoomSessions.h"
#include "RecordingPushNotificationSender.h"

#include "push_texts/NudgePushNotifier.h"
#include "push_texts/PushNotificationTexts.h"
#include "text_messages/TextMessage.h"

#include <gtest/gtest.h>

namespace {

// Differs from the 20 used for text messages and calls, so a mixed-up room would show in the
// records.
constexpr qint64 NudgeRoomId = 30;

// The fixed 77 and 20 reappear in the expected record of a text message, as "|20|77|".
TextMessage textMessageOf(int markup, const QString &text, qint64 authorUserId = 1)
{
    // Markup numbers outside the known ones reach the builder as they are.
    return TextMessage(77, authorUserId, 20, 0, TextMessageType::Regular,
                       TextMarkupType(static_cast<TextMarkupType::Value>(markup)), text, {}, 0, 0);
}

struct BodyCase
{
    const char *label;
    int markup;
    QString text;
    QString body;
};

// GoogleTest finds this function through the argument's namespace and prints the label for a case
// instead of the raw bytes of the struct.
void PrintTo(const BodyCase &row, std::ostream *out)
{
    *out << row.label;
}

class PushBodyTest : public ::testing::TestWithParam<BodyCase>
{
};

// Only markup 2 and 3 are converted to plain text. The other numbers, known or not, leave tags and
// entities as they are, and so does HTML that would leave no text, such as a lone image.
TEST_P(PushBodyTest, BodyFollowsMarkup)
{
    const QString body = PushNotificationTexts::bodyOfTextMessage(textMessageOf(GetParam().markup, GetParam().text));
    EXPECT_EQ(body, GetParam().body);
}

// Holds both tags and an entity, so one input shows whether tags are removed and entities decoded.
const QString boldHtml = u"<b>Hi</b> &amp; bye"_qs;
const QString threeHundredChars = QString(300, u'x');
// A character outside the basic plane takes two UTF-16 units in a QString, which the cases at the
// cutting limit need.
const QString smile = QString::fromUcs4(U"\U0001F600");

// The limit is 256 UTF-16 units. 254 letters and the pair make exactly 256, so the pair stays and
// the "b" goes. 255 letters and the pair make 257, and as a cut at 256 would split the pair, the
// body ends at 255. The cut comes after the conversion: with "<i>" in front of 300 letters the
// body still has 256 of them, not 253.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushBodyTest,
    ::testing::Values(
        BodyCase{"UnknownZeroIsRaw", 0, boldHtml, boldHtml},
        BodyCase{"PlainIsRaw", 1, boldHtml, boldHtml},
        BodyCase{"HtmlIsReduced", 2, boldHtml, u"Hi & bye"_qs},
        BodyCase{"MarkdownIsRenderedThenReduced", 3, u"**Hi** &amp; *bye*"_qs, u"Hi & bye"_qs},
        BodyCase{"CodeKeepsTags", 4, boldHtml, boldHtml},
        BodyCase{"LatexKeepsTags", 5, boldHtml, boldHtml},
        BodyCase{"UnknownSixIsRaw", 6, boldHtml, boldHtml},
        BodyCase{"ImageOnlyHtmlIsRaw", 2, u"<img src=\"cat.png\">"_qs, u"<img src=\"cat.png\">"_qs},
        BodyCase{"MarkdownListBlocksJoin", 3, u"- one\n- two"_qs, u"onetwo"_qs},
        BodyCase{"MarkdownCodeBlockKeepsItsLines", 3, u"    a < b\n    c\n"_qs, u"a < b\r\nc"_qs},
        BodyCase{"MarkdownLessDropsRest", 3, u"a < b"_qs, u"a "_qs},
        BodyCase{"EmptyText", 2, QString(), QString()},
        BodyCase{"CutTo256", 1, threeHundredChars, QString(256, u'x')},
        BodyCase{"CutKeepsPairWhenItFits", 1, QString(254, u'a') + smile + u"b"_qs, QString(254, u'a') + smile},
        BodyCase{"CutDropsHalfPair", 1, QString(255, u'a') + smile, QString(255, u'a')},
        BodyCase{"CutAfterMarkupConversion", 2, u"<i>"_qs + threeHundredChars + u"</i>"_qs,
                 QString(256, u'x')}));

class PushTextsTest : public ::testing::Test
{
protected:
    PushTextsTest()
    {
        // Only users 1 and 2 have names. The tests use 99 as a user that does not exist.
        engine.addUser(1, u"Ann"_qs);
        engine.addUser(2, u"Bob"_qs);
    }

    FakePushTextEngine engine;
};

TEST_F(PushTextsTest, TextMessageRecordCarriesAuthorMessageAndDevice)
{
    const TextMessagePushNotification push = PushNotificationTexts::pushNotificationTextOfTextMessage(
        ClientType::iOS, engine, u"tok"_qs, textMessageOf(2, boldHtml), 2, true, "k1");
    // The name comes from the engine, the 20 and 77 from the message, and the 2, the flag (true
    // shows as 1) and the key from the arguments.
    EXPECT_EQ(RecordingPushNotificationSender::describe(push), u"iOS|Ann|Hi & bye|tok|0|server-0001|2|20|77|1|k1"_qs);
}

TEST_F(PushTextsTest, MissingAuthorGivesUnknownUserAndTheUsualBody)
{
    const TextMessagePushNotification push = PushNotificationTexts::pushNotificationTextOfTextMessage(
        ClientType::Android, engine, u"tok"_qs, textMessageOf(2, boldHtml, 99), 2, false, {});
    // Only the title needs the author. The body is built from the message alone, so a missing
    // author does not change it.
    EXPECT_EQ(push.m_title, u"Unknown User"_qs);
    EXPECT_EQ(push.m_body, u"Hi & bye"_qs);
}

TEST_F(PushTextsTest, NudgeTitleAndBody)
{
    const NudgePushNotification fromAnn = PushNotificationTexts::pushNotificationOfNudge(
        ClientType::Android, engine, u"tok"_qs, "srv", 1, NudgeRoomId, false, "k");
    // The caller's name is used twice, as the title and inside the body, so the fallback name
    // below has to appear in both.
    EXPECT_EQ(RecordingPushNotificationSender::describe(fromAnn),
              u"Android|Ann|Ann is calling you|tok|srv|1|30|0|k"_qs);

    const NudgePushNotification fromNobody = PushNotificationTexts::pushNotificationOfNudge(
        ClientType::Android, engine, u"tok"_qs, "srv", 99, NudgeRoomId, false, "k");
    EXPECT_EQ(fromNobody.m_title, u"Unknown User"_qs);
    EXPECT_EQ(fromNobody.m_body, u"Unknown User is calling you"_qs);
}

TEST_F(PushTextsTest, IncomingCallFromExistingAndDeletedCaller)
{
    const IncomingCallPushNotification push = PushNotificationTexts::pushNotificationOfIncomingCall(
        ClientType::iOS, engine, "call-id", u"voip"_qs, 1, 2, 20, true, "k");
    EXPECT_EQ(push.m_clientType, ClientType::iOS);
    EXPECT_EQ(push.m_callId, "call-id");
    // No server id is passed for a call, unlike for a nudge, so it has to come from the engine.
    EXPECT_EQ(push.m_serverId, FakePushTextEngine::testServerId());
    EXPECT_EQ(push.m_deviceToken, u"voip"_qs);
    EXPECT_EQ(push.m_callerUserName, u"Ann"_qs);
    EXPECT_EQ(push.m_callerUserId, 1);
    EXPECT_EQ(push.m_calleeUserId, 2);
    EXPECT_EQ(push.m_roomId, 20);
    EXPECT_TRUE(push.m_isClientSignedByProductionCertificate);
    EXPECT_EQ(push.m_pushNotificationEncryptionKey, "k");

    const IncomingCallPushNotification fromDeleted = PushNotificationTexts::pushNotificationOfIncomingCall(
        ClientType::iOS, engine, "call-id", u"voip"_qs, 99, 2, 20, true, "k");
    // A call from a missing user leaves the name empty instead of using "Unknown User", but still
    // carries the caller's id.
    EXPECT_TRUE(fromDeleted.m_callerUserName.isEmpty());
    EXPECT_EQ(fromDeleted.m_callerUserId, 99);
    EXPECT_EQ(fromDeleted.m_calleeUserId, 2);
}

TEST_F(PushTextsTest, TestPushHasFixedTextsAndNoIds)
{
    FakeRoomSessions sessions;
    // Token, key and client type in the expected line come from this session view. The call takes
    // no message, room or user, so those three ids are -1.
    const UserSessionView phone = sessions.addSession(1, u"phoneP"_qs, 2, ClientType::iOS, u"tok"_qs);
    const TextMessagePushNotification push = PushNotificationTexts::testPushNotification(phone, "srv");
    EXPECT_EQ(RecordingPushNotificationSender::describe(push),
              u"iOS|Test Notification|This is test push notification|tok|0|srv|-1|-1|-1|1|key-phoneP"_qs);
}

class NudgeFanOutTest : public PushTextsTest
{
protected:
    NudgeFanOutTest()
    {
        // Bob has three sessions, and the Windows one has no token, so it cannot get a push. The
        // order of these calls is also the order in which the expected pushes appear.
        sessions.addSession(NudgeRoomId, u"annPhone"_qs, 1, ClientType::Android, u"ann-tok"_qs);
        sessions.addSession(NudgeRoomId, u"bobDesk"_qs, 2, ClientType::Windows, {});
        sessions.addSession(NudgeRoomId, u"bobPhoneP"_qs, 2, ClientType::iOS, u"bob-phone"_qs);
        sessions.addSession(NudgeRoomId, u"bobTablet"_qs, 2, ClientType::Android, u"bob-tablet"_qs);
        sessions.addSession(NudgeRoomId, u"carolPhone"_qs, 3, ClientType::Android, u"carol-tok"_qs);
    }

    FakeRoomSessions sessions;
    RecordingPushNotificationSender sender;
    // Declared last because its initializer uses the engine, the sessions and the sender, which
    // must be constructed before it.
    NudgePushNotifier notifier{engine, sessions, sender};
};

TEST_F(NudgeFanOutTest, RecipientsInTheRoomWithTokensGetOnePushPerDevice)
{
    // User 4 is not in the room; the nudging user 1 names itself.
    notifier.sendNudgePushNotifications(NudgeRoomId, 1, {4, 2, 1});
    // One query for the room serves all recipients. Ann's push comes first although she is listed
    // last, so the order follows the sessions and not the recipient list. Carol is in the room but
    // not listed, and gets nothing.
    EXPECT_EQ(sessions.queries(), QList<QList<qint64>>{{NudgeRoomId}});
    EXPECT_EQ(sender.records(),
              (QStringList{u"nudge Android|Ann|Ann is calling you|ann-tok|server-0001|1|30|0|key-annPhone"_qs,
                           u"nudge iOS|Ann|Ann is calling you|bob-phone|server-0001|1|30|1|key-bobPhoneP"_qs,
                           u"nudge Android|Ann|Ann is calling you|bob-tablet|server-0001|1|30|0|key-bobTablet"_qs}));
}

TEST_F(NudgeFanOutTest, NoRecipientsInTheRoomSendsNothing)
{
    // Users 4 and 5 have no session in the room, and the second call has an empty list. Neither
    // may fall back to everyone in the room.
    notifier.sendNudgePushNotifications(NudgeRoomId, 1, {4, 5});
    notifier.sendNudgePushNotifications(NudgeRoomId, 1, {});
    EXPECT_TRUE(sender.records().isEmpty());
}

TEST_F(NudgeFanOutTest, HugeRecipientListStillSendsOncePerSession)
{
    QList<qint64> recipients;
    // Adds the 200,000 ids from 100 to 200099, none of which has a session in the room.
    for (qint64 userId = 100; userId < 200100; ++userId)
        recipients.append(userId);
    // Listed twice on purpose. Pushes are made per matching session, so Carol's one phone still
    // gets a single push.
    recipients.append(3);
    recipients.append(3);
    notifier.sendNudgePushNotifications(NudgeRoomId, 2, recipients);
    EXPECT_EQ(sender.records(),
              QStringList{u"nudge Android|Bob|Bob is calling you|carol-tok|server-0001|2|30|0|key-carolPhone"_qs});
}

} // namespace
