/*
 * Nudges are sent as different clients, and the tests check three things: the answer to the
 * sender, the events the clients received and the push notifications recorded. Expected deliveries
 * start from nothing() and gain entries just for the clients that should get an event, so a stray
 * delivery fails the comparison too.
 */
#include "RealTimeRequestFixture.h"
#include "messages/text_messages/SendNudgeRequest.h"
#include "messages/thumbnails/NudgeEvent.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

class SendNudgeRequestHandlerTest : public RealTimeRequestFixture
{
protected:
    ProcessingAnswer nudge(Client sender, qint64 roomId, const QList<qint64> &userIds)
    {
        // The id is raised before use, so m_requestId stays equal to the id just sent. isNoError
        // depends on that and fits only the latest nudge.
        return ask(sender, SendNudgeRequest(++m_requestId, roomId, userIds));
    }
    // Whether the last nudge was answered without error.
    bool isNoError(const ProcessingAnswer &answer) const
    {
        return answer == ProcessingAnswer{NetworkMessageType::SendNudgeResponse, QString(), m_requestId};
    }

    qint32 m_requestId = 0;
};

} // namespace

TEST_F(SendNudgeRequestHandlerTest, ListedMembersAreNudgedInListOrderByTheSessionsUser)
{
    // Carol, 999 and Erin are listed but get nothing, and still the answer holds no error: ids
    // that cannot be nudged are dropped, not refused.
    EXPECT_TRUE(isNoError(nudge(Alice1, m_roomId, {m_bobId, m_carolId, 999, m_erinId, m_daveId, m_bobId, m_daveId})));
    const QByteArray fromAlice = bytesOf(NudgeEvent(m_roomId, m_aliceId));
    Deliveries expected = nothing();
    // A member listed twice is nudged once.
    expected[Bob1] = {fromAlice};
    expected[Bob2] = {fromAlice};
    EXPECT_EQ(received(), expected);

    // One push per listed session with a device token, however often its user is listed.
    const QStringList pushes = m_fixture.recordedPushNotifications();
    ASSERT_EQ(pushes.size(), 1);
    // The server id is random bytes and may hold the separator, so it is taken out before the fields are read.
    const QByteArray serverId = m_fixture.engine().serverPropertyEngine()->serverId();
    // Fields count from 0, so after the replacement field 3 is the device token and fields 4 to 6
    // are server, sender and room.
    const QString push = QString(pushes.first()).replace(QString::fromUtf8(serverId), QStringLiteral("server"));
    EXPECT_TRUE(push.startsWith(QStringLiteral("nudge Android|"))) << push.toStdString();
    EXPECT_EQ(push.section(u'|', 3, 3), QStringLiteral("dave-device-token"));
    EXPECT_EQ(push.section(u'|', 4, 6), QStringLiteral("server|%1|%2").arg(m_aliceId).arg(m_roomId));
}

TEST_F(SendNudgeRequestHandlerTest, ASenderOutsideTheRoomNudgesNobody)
{
    EXPECT_EQ(nudge(Carol, m_roomId, {m_bobId}).text, QStringLiteral("Permission denied."));
    EXPECT_EQ(nudge(Alice1, m_carolsRoomId, {m_carolId}).type, NetworkMessageType::SendNudgeResponse);
    EXPECT_EQ(received(), nothing());
    EXPECT_EQ(m_fixture.recordedPushNotifications(), QStringList());
}

TEST_F(SendNudgeRequestHandlerTest, AThousandRepeatsNudgeTheMemberOnce)
{
    // With Dave in the middle the list has 2001 ids but two distinct users.
    const QList<qint64> repeats(1000, m_bobId);
    EXPECT_TRUE(isNoError(nudge(Alice1, m_roomId, repeats + QList<qint64>{m_daveId} + repeats)));
    const QByteArray fromAlice = bytesOf(NudgeEvent(m_roomId, m_aliceId));
    Deliveries expected = nothing();
    expected[Bob1] = {fromAlice};
    expected[Bob2] = {fromAlice};
    EXPECT_EQ(received(), expected);
    EXPECT_EQ(m_fixture.recordedPushNotifications().size(), 1);
}

TEST_F(SendNudgeRequestHandlerTest, AnEndedSessionNudgesNobody)
{
    // The id 4 is written out because this path bypasses nudge() and its counter.
    EXPECT_EQ(answerWithoutSession(SendNudgeRequest(4, m_roomId, {m_bobId, m_daveId})),
              (ProcessingAnswer{NetworkMessageType::SendNudgeResponse, QString(), 4}));
    EXPECT_EQ(received(), nothing());
    EXPECT_EQ(m_fixture.recordedPushNotifications(), QStringList());
}
