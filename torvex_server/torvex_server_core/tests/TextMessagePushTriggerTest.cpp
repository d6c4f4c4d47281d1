/*
 * Checks which devices in a room get a push when a text message is created, and what each push
 * contains. The trigger asks the room sessions for the message's room, filters them one by one
 * against the engine's users and relations, and hands a text per remaining device to the sender.
 * Fakes stand in on all three sides and record the queries, lookups and queued pushes that the
 * tests compare.
 */
#include "FakePushTextEngine.h"
#include "FakeRoomSessions.h"
#include "LogCapture.h"
#include "RecordingPushNotificationSender.h"

#include "push_texts/PushNotificationTexts.h"
#include "push_texts/TextMessagePushTrigger.h"
#include "text_messages/TextMessage.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 TriggerRoomId = 20;
constexpr qint64 AuthorUserId = 1;

// The default text carries Markdown asterisks, while the expected pushes say "hello there", so the
// comparison also covers the removal of markup.
TextMessage createdMessage(qint64 textMessageId, const QString &text = u"**hello** there"_qs)
{
    return TextMessage(textMessageId, AuthorUserId, TriggerRoomId, 0, TextMessageType::Regular,
                       TextMarkupType::TextMarkdown, text, {}, 0, 0);
}

// Room 20: the author's desktop and phone, a member with a desktop, a phone and a tablet, one who muted the
// room, and a phone whose user has no relation to the room, followed by another member's phone.
class TextMessagePushTriggerTest : public ::testing::Test
{
protected:
    TextMessagePushTriggerTest()
    {
        engine.addUser(AuthorUserId, u"Ann"_qs);
        for (qint64 userId : {AuthorUserId, qint64(2), qint64(5)})
            engine.relateUserToRoom(userId, TriggerRoomId);
        // The third argument marks the relation as muted. User 4 is deliberately left without any
        // relation.
        engine.relateUserToRoom(3, TriggerRoomId, true);

        // Pushes are expected in the order in which the sessions are added here, and the row table
        // of the eligibility test follows it too. An empty token means the device cannot be pushed
        // to.
        sessions.addSession(TriggerRoomId, u"annDesk"_qs, AuthorUserId, ClientType::Windows, {});
        sessions.addSession(TriggerRoomId, u"annPhone"_qs, AuthorUserId, ClientType::iOS, u"ann-tok"_qs);
        sessions.addSession(TriggerRoomId, u"bobDesk"_qs, 2, ClientType::LinuxDesktop, {});
        sessions.addSession(TriggerRoomId, u"bobPhoneP"_qs, 2, ClientType::iOS, u"bob-phone"_qs);
        sessions.addSession(TriggerRoomId, u"bobTablet"_qs, 2, ClientType::Android, u"bob-tablet"_qs);
        sessions.addSession(TriggerRoomId, u"mutedPhone"_qs, 3, ClientType::Android, u"muted-tok"_qs);
        sessions.addSession(TriggerRoomId, u"strayPhone"_qs, 4, ClientType::Android, u"stray-tok"_qs);
        sessions.addSession(TriggerRoomId, u"evePhone"_qs, 5, ClientType::Android, u"eve-tok"_qs);
    }

    // Lists the three eligible devices in session order. For message 77 the second entry reads
    // "enqueue Android|Ann|hello there|bob-tablet|0|server-0001|2|20|77|0|key-bobTablet", where 2
    // is the receiving user and 20 the room.
    QStringList expectedPushesOf(qint64 textMessageId) const
    {
        const QString prefix = u"enqueue "_qs;
        const QString common = u"|Ann|hello there|"_qs;
        const QString ids = u"|0|server-0001|%1|20|"_qs;
        return {
            prefix + u"iOS"_qs + common + u"bob-phone"_qs + ids.arg(2) + QString::number(textMessageId)
                + u"|1|key-bobPhoneP"_qs,
            prefix + u"Android"_qs + common + u"bob-tablet"_qs + ids.arg(2) + QString::number(textMessageId)
                + u"|0|key-bobTablet"_qs,
            prefix + u"Android"_qs + common + u"eve-tok"_qs + ids.arg(5) + QString::number(textMessageId)
                + u"|0|key-evePhone"_qs,
        };
    }

    FakePushTextEngine engine;
    FakeRoomSessions sessions;
    RecordingPushNotificationSender sender;
    // Built from the three fakes above, so it has to stay declared after them.
    TextMessagePushTrigger trigger{engine, sessions, sender};
};

TEST_F(TextMessagePushTriggerTest, QueuesOnePushPerEligibleDeviceInPoolOrder)
{
    LogCapture log;
    trigger.pushCreatedTextMessage(createdMessage(77));

    // One query naming the single room serves all its sessions.
    EXPECT_EQ(sessions.queries(), QList<QList<qint64>>{{TriggerRoomId}});
    EXPECT_EQ(sender.records(), expectedPushesOf(77));
    // The stray member is reported, and the member after it is still told.
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{u"UserToRoomRelation not found by userId=4 and roomId=20"_qs});
}

TEST_F(TextMessagePushTriggerTest, PushesOffExamineNothingAndLogNothing)
{
    // The switch is checked before the sessions are fetched, so even the member without a relation
    // goes unreported.
    engine.setPushNotificationsEnabled(false);
    LogCapture log;
    trigger.pushCreatedTextMessage(createdMessage(77));

    EXPECT_TRUE(sessions.queries().isEmpty());
    EXPECT_EQ(engine.relationLookupCount(), 0);
    EXPECT_TRUE(sender.records().isEmpty());
    EXPECT_EQ(log.count(), 0);
}

TEST_F(TextMessagePushTriggerTest, EligibilityPerSession)
{
    struct Row
    {
        const char *sessionName;
        bool isEligible;
        int relationLookups;
    };
    // The checks stop at the first failure: no token and the author's own device never reach the relation.
    const Row rows[] = {
        {"annDesk", false, 0},   {"annPhone", false, 0},  {"bobDesk", false, 0},   {"bobPhoneP", true, 1},
        {"bobTablet", true, 1},  {"mutedPhone", false, 1}, {"strayPhone", false, 1}, {"evePhone", true, 1},
    };
    const QList<UserSessionView> roomSessions = sessions.userSessionsByRoomIds({TriggerRoomId});
    // Stops the test if the table and the sessions differ in length, since both are read with the
    // same index.
    ASSERT_EQ(roomSessions.size(), int(std::size(rows)));
    LogCapture log;
    for (qsizetype i = 0; i < roomSessions.size(); ++i) {
        // The lookup counter keeps growing over the whole test, so only the difference around one
        // call belongs to one session.
        const int lookupsBefore = engine.relationLookupCount();
        EXPECT_EQ(trigger.isEligibleForTextMessagePushNotification(roomSessions[i], createdMessage(77)),
                  rows[i].isEligible)
            << rows[i].sessionName;
        EXPECT_EQ(engine.relationLookupCount() - lookupsBefore, rows[i].relationLookups) << rows[i].sessionName;
    }
    // The muted member is turned down silently; the one logged error comes from the user without a
    // relation.
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

TEST_F(TextMessagePushTriggerTest, BatchIsPushedMessageByMessageInIdOrder)
{
    LogCapture log;
    // The order comes from the calls: each one queues its three pushes before the next begins,
    // giving nine records grouped by message.
    for (qint64 textMessageId : {101, 102, 103})
        trigger.pushCreatedTextMessage(createdMessage(textMessageId));

    QStringList expected;
    for (qint64 textMessageId : {101, 102, 103})
        expected += expectedPushesOf(textMessageId);
    EXPECT_EQ(sender.records(), expected);
}

TEST_F(TextMessagePushTriggerTest, SharedTextsEqualThePerSessionBuilder)
{
    LogCapture log;
    const TextMessage message = createdMessage(88, u"<b>x</b> "_qs + QString(400, u'y'));
    trigger.pushCreatedTextMessage(message);

    QStringList perSession;
    // Rebuilds the expected records with a separate text for each eligible session, in the same
    // session order, and compares them with what the trigger queued. The expectation follows the
    // builder, so this test pins agreement between the two and not a particular wording.
    for (const UserSessionView &session : sessions.userSessionsByRoomIds({TriggerRoomId})) {
        if (!trigger.isEligibleForTextMessagePushNotification(session, message))
            continue;
        perSession.append(u"enqueue "_qs
                          + RecordingPushNotificationSender::describe(
                              PushNotificationTexts::pushNotificationTextOfTextMessage(
                                  session.clientType(), engine, session.clientDeviceToken(), message,
                                  session.userId(), session.isClientSignedByProductionCertificate(),
                                  session.pushNotificationEncryptionKey())));
    }
    // Ensures that the comparison below is not between two empty lists.
    ASSERT_EQ(perSession.size(), 3);
    EXPECT_EQ(sender.records(), perSession);
}

} // namespace
