/*
 * Checks how intercom summaries are stored for a session, filtered by room permissions, announced
 * to room partners and queried. Requests go in as one of the fixture's clients; the tests then
 * look at the answer, at the session's stored summary and at the events that received() returns.
 * The events gathered so far are dropped before a test acts, so what is compared afterwards comes
 * from that test's own step. Summaries belong to single sessions, while a query merges those of
 * one user.
 */
#include "IntercomPermissionsOfUser.h"
#include "PermissionFixtureBuilder.h"
#include "RealTimeRequestFixture.h"
#include "messages/diagnostics/UserIntercomSummariesRequest.h"
#include "messages/presence/UserIntercomSummariesResponse.h"
#include "messages/status_events/UserIntercomSummaryUpdatedEvent.h"
#include "messages/thumbnails/SetUserIntercomSummaryRequest.h"
#include "sessions/UserSession.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// Beside the fixture's rooms, Alice and Bob share a room in which nobody may talk.
class IntercomRequestHandlersTest : public RealTimeRequestFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the steps below use its user ids and its engine. The
        // final received() drops the events these steps cause, so that a test starts with none
        // pending.
        RealTimeRequestFixture::SetUp();
        m_fixture.setIntercomPermissionsFunction(intercomPermissionsOfUser);
        m_quietRoomId = m_fixture.addRoom({m_aliceId, m_bobId});
        RoomPermissions noTalking;
        noTalking.m_canIntercomTalk = PermissionState::Denied;
        PermissionFixtureBuilder(m_fixture.engine()).setSpecificRoomPermissions(m_quietRoomId, noTalking);
        received();
    }

    // Asks as the given client and returns the summaries from the answer. A missing answer or one
    // of another type records a failure and returns an empty list, so the calling test goes on to
    // its own comparison.
    QList<UserIntercomSummary> summariesFor(Client client)
    {
        TlsFrameClient &peer = *m_clients[client].peer;
        const std::unique_ptr<NetworkMessage> answer = m_fixture.request(peer, UserIntercomSummariesRequest(3));
        if (!answer || answer->type() != NetworkMessageType::UserIntercomSummariesResponse) {
            ADD_FAILURE() << "instead of the summaries: " << (answer ? answer->toString().toStdString() : "nothing");
            return {};
        }
        return static_cast<const UserIntercomSummariesResponse &>(*answer).userIntercomSummaries();
    }

    static UserIntercomSummary empty(qint64 userId) { return UserIntercomSummary(userId, {}, {}, {}, {}); }

    qint64 m_quietRoomId = 0;
};

} // namespace

TEST_F(IntercomRequestHandlersTest, TheSessionKeepsOnlyItsPermittedRoomsAndThePartnersHearOfIt)
{
    // The ids 1000 to 1999 are expected to vanish from the stored summary, which shows that a long
    // list of rooms Alice may not use is filtered and not refused as a whole.
    QList<qint64> longList;
    for (qint64 roomId = 1000; roomId < 2000; ++roomId)
        longList.append(roomId);
    const SetUserIntercomSummaryRequest request(
        4, {m_roomId, m_carolsRoomId, m_roomId, m_quietRoomId}, longList + QList<qint64>{m_quietRoomId, m_roomId},
        {m_quietRoomId}, {m_carolsRoomId});

    EXPECT_EQ(ask(Alice1, request),
              (ProcessingAnswer{NetworkMessageType::SetUserIntercomSummaryResponse, QString(), 4}));

    // In the first list Carol's room and the repeated room go, which leaves two rooms. The second
    // list also loses the quiet room, where talking is denied. The third keeps the quiet room, and
    // the fourth held only Carol's room and ends up empty.
    const UserIntercomSummary stored(m_aliceId, {m_roomId, m_quietRoomId}, {m_roomId}, {m_quietRoomId}, {});
    EXPECT_EQ(session(Alice1)->userIntercomSummary(), stored);
    // Alice's other session keeps its empty summary, because the request changes only the session
    // it came through.
    EXPECT_EQ(session(Alice2)->userIntercomSummary(), empty(m_aliceId));
    // Presence follows the change with events of its own.
    EXPECT_EQ(ofType(received(), NetworkMessageType::UserIntercomSummaryUpdatedEvent),
              to({Alice1, Alice2, Bob1, Bob2}, UserIntercomSummaryUpdatedEvent(stored)));
}

TEST_F(IntercomRequestHandlersTest, RoomsTheSenderMayNotUseStoreNothing)
{
    const UserIntercomSummary before = session(Carol)->userIntercomSummary();
    // The answer carries no error text although nothing is stored: rooms that are not permitted,
    // and the ids -1 and 0, are dropped silently.
    EXPECT_EQ(ask(Carol, SetUserIntercomSummaryRequest(4, {m_roomId}, {m_roomId, m_quietRoomId}, {-1}, {0})).text,
              QString());
    EXPECT_EQ(session(Carol)->userIntercomSummary(), before);

    EXPECT_EQ(answerWithoutSession(SetUserIntercomSummaryRequest(5, {m_roomId}, {m_roomId}, {}, {})).text, QString());
    for (const Client client : {Alice1, Alice2})
        EXPECT_EQ(session(client)->userIntercomSummary(), empty(m_aliceId));
    EXPECT_EQ(received(), nothing());
}

TEST_F(IntercomRequestHandlersTest, SummariesComeForEveryRoomPartnerInIdOrder)
{
    // Alice's two sessions hold different rooms on purpose. Bob must get one entry for her that
    // joins them list by list: the first list becomes the shared room and the quiet room, the
    // third comes from Alice2 and the fourth from Alice1.
    session(Alice2)->setUserIntercomSummary(UserIntercomSummary(m_aliceId, {m_roomId}, {}, {m_roomId}, {}));
    session(Alice1)->setUserIntercomSummary(UserIntercomSummary(m_aliceId, {m_quietRoomId}, {}, {}, {m_roomId}));
    session(Carol)->setUserIntercomSummary(UserIntercomSummary(m_carolId, {m_carolsRoomId}, {}, {}, {}));
    received();

    // Dave's session and Erin, who has none, are partners all the same.
    EXPECT_EQ(summariesFor(Bob1),
              (QList<UserIntercomSummary>{
                  UserIntercomSummary(m_aliceId, {m_roomId, m_quietRoomId}, {}, {m_roomId}, {m_roomId}),
                  empty(m_bobId), empty(m_daveId), empty(m_erinId)}));
    // Carol shares no room with the others here, so her query returns just her own summary.
    EXPECT_EQ(summariesFor(Carol), QList<UserIntercomSummary>{session(Carol)->userIntercomSummary()});
}
