/*
 * Sends video frames from Alice's first session and compares, client by client, which sessions
 * receive them. Who receives is set by each session's intercom summary: Alice1 streams to the
 * shared room, and watch() chooses the rooms that others look at. Each test sets the summaries
 * first, then transmits, then takes what was delivered with received(), which leaves the next step
 * an empty record. Event numbers run per receiving session and start at 1.
 */
#include "RealTimeRequestFixture.h"
#include "messages/svc_video/SvcVideoFrameEvent.h"
#include "messages/svc_video/TransmitSvcVideoFrameRequest.h"
#include "messages/svc_video/TransmitSvcVideoFrameResponse.h"
#include "sessions/UserSession.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// Alice's first session streams its camera to the shared room.
class TransmitSvcVideoFrameRequestHandlerTest : public RealTimeRequestFixture
{
protected:
    void SetUp() override
    {
        RealTimeRequestFixture::SetUp();
        // Fires the resynchronisation the set-up's rooms started here, not at some later tick in a test's body.
        m_clock.tickAt(m_clock.offset() + 250);
        // The fixture's base set-up has to come first, since the session and the room id used here
        // come from it. Alice1 streams to the room but watches none.
        watch(Alice1, {}, {m_roomId});
    }

    // Replaces the session's whole summary, so rooms left out are no longer watched or streamed
    // to. The closing received() throws away what the change itself sent, so that later
    // comparisons hold frames alone.
    void watch(Client client, const QList<qint64> &watchedRoomIds, const QList<qint64> &streamedRoomIds = {})
    {
        session(client)->setUserIntercomSummary(
            UserIntercomSummary(session(client)->userId(), {}, {}, watchedRoomIds, streamedRoomIds));
        received();
    }

    // The frame from Alice's first session; its answer must carry the server's time.
    void transmit()
    {
        // The id is raised before each send, so the first frame goes out as request 1 and the
        // answer must carry the same number.
        const std::unique_ptr<NetworkMessage> answer =
            answerTo(Alice1, TransmitSvcVideoFrameRequest(++m_requestId, m_frame));
        ASSERT_TRUE(answer && answer->type() == NetworkMessageType::TransmitSvcVideoFrameResponse);
        const auto &response = static_cast<const TransmitSvcVideoFrameResponse &>(*answer);
        EXPECT_EQ(response.requestId(), m_requestId);
        EXPECT_EQ(response.serverUtcTimestampInMillis(), m_clock.utcNow());
    }

    // The event as a session gets it when it is the first frame delivered to it, hence the number
    // 1.
    QByteArray firstEvent() const { return bytesOf(SvcVideoFrameEvent(1, m_aliceId, m_frame)); }

    ServerTestClock &m_clock = m_fixture.clock();
    const SvcVideoFrame m_frame{7, true,
                                {{QSize(160, 90), 0, QByteArray("base")}, {QSize(320, 180), 1, QByteArray("more")}},
                                QSize(320, 180)};
    qint32 m_requestId = 0;
};

} // namespace

TEST_F(TransmitSvcVideoFrameRequestHandlerTest, ReachesTheSessionsWatchingAStreamedRoom)
{
    struct Row
    {
        const char *name;
        QList<qint64> alice2Watches;
        QList<qint64> bob1Watches;
        QList<qint64> carolWatches;
        QList<Client> receivers;
    };
    // A single row has receivers, so number 1 fits both of them. A further row delivering to
    // Alice2 or Bob1 would have to expect the number each has reached by then.
    const Row rows[] = {
        {"nobody watches", {}, {}, {m_roomId}, {}},
        {"watching the streamed room", {m_roomId}, {m_carolsRoomId, m_roomId}, {m_carolsRoomId}, {Alice2, Bob1}},
        {"watching other rooms only", {m_carolsRoomId}, {m_carolsRoomId}, {m_carolsRoomId}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        watch(Alice2, row.alice2Watches);
        watch(Bob1, row.bob1Watches);
        watch(Carol, row.carolWatches);
        transmit();
        Deliveries expected = nothing();
        for (const Client receiver : row.receivers)
            expected[receiver].append(firstEvent());
        EXPECT_EQ(received(), expected);
    }
}

TEST_F(TransmitSvcVideoFrameRequestHandlerTest, TheOwnSessionReceivesOnlyWithItsVideoEcho)
{
    // The summary is replaced as a whole, so the streamed room is named again beside the watched
    // one.
    watch(Alice1, {m_roomId}, {m_roomId});
    transmit();
    EXPECT_EQ(received(), nothing());

    session(Alice1)->setUserSessionSettings(UserSessionSettings(false, false, true));
    received();
    transmit();
    // The first list is Alice1's. Her event has number 1 although two frames were sent: the one
    // held back before the echo was on used up no number.
    EXPECT_EQ(received(), (Deliveries{{firstEvent()}, {}, {}, {}, {}}));
}

TEST_F(TransmitSvcVideoFrameRequestHandlerTest, AReceiverWithFortyUnconfirmedEventsGetsNoMore)
{
    watch(Bob1, {m_roomId});
    for (int frame = 1; frame <= 40; ++frame)
        transmit();
    // The record is taken after all forty, so its first and last entries show the numbers running
    // from 1 to 40.
    const Deliveries forty = received();
    ASSERT_EQ(forty[Bob1].size(), 40);
    EXPECT_EQ(forty[Bob1].first(), firstEvent());
    EXPECT_EQ(forty[Bob1].last(), bytesOf(SvcVideoFrameEvent(40, m_aliceId, m_frame)));

    // Bob's second session has its own count.
    watch(Bob2, {m_roomId});
    transmit();
    // Bob1 still watches the room but is missing from the expected receivers, as his forty events
    // are unconfirmed. Bob2 starts at 1.
    EXPECT_EQ(received(), to({Bob2}, SvcVideoFrameEvent(1, m_aliceId, m_frame)));
}

TEST_F(TransmitSvcVideoFrameRequestHandlerTest, WithoutASessionOnlyTheTimeIsAnswered)
{
    watch(Bob1, {m_roomId});
    EXPECT_EQ(answerWithoutSession(TransmitSvcVideoFrameRequest(5, m_frame)),
              (ProcessingAnswer{NetworkMessageType::TransmitSvcVideoFrameResponse, QString(), 5}));
    EXPECT_EQ(received(), nothing());
}
