/*
 * Checks how IntercomSummaryManager merges the intercom summaries of a user's sessions and whom it
 * tells. A test sets a summary on a session or ends the session, then reads with receivedByAll
 * what each connected client got. The fixture turns each summary event into a short text, so one
 * string shows recipients and content together. The order of the setup matters: users, rooms and
 * relations come first, then logins and connections.
 */
#include "NotificationFixture.h"

#include "intercom/IntercomSummaryManager.h"
#include "messages/status_events/UserIntercomSummaryUpdatedEvent.h"
#include "sessions/UserSession.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

using namespace client_server_protocol;

namespace {

QString idsText(const IntercomPeers &peers)
{
    QStringList ids;
    for (qint64 roomId : peers.roomIds())
        ids.append(QString::number(roomId));
    return ids.join(QLatin1Char(','));
}

// Users 1 (sessions a and b) and 2 share room 10, users 1 and 3 room 11; user 4 is in no room.
class IntercomSummaryManagerTest : public NotificationFixture
{
protected:
    // The manager is a member of the derived fixture, so it is built after the pool it is given,
    // before the first login, and destroyed before that pool.
    IntercomSummaryManagerTest()
        : m_manager(m_pool.get(), nullptr)
    {
        for (qint64 userId : {1, 2, 3, 4})
            m_engine.addUser(userId);
        m_engine.addRoom(10);
        m_engine.addRoom(11);
        for (const auto &[userId, roomId] : {std::pair{1, 10}, {2, 10}, {1, 11}, {3, 11}})
            m_engine.relate(userId, roomId);
        m_a = login(QStringLiteral("a"), 1);
        m_b = login(QStringLiteral("b"), 1);
        connectClient(QStringLiteral("a"), m_a);
        connectClient(QStringLiteral("b"), m_b);
        connectClient(QStringLiteral("u2"), login(QStringLiteral("u2"), 2));
        connectClient(QStringLiteral("u3"), login(QStringLiteral("u3"), 3));
        m_lonely = login(QStringLiteral("u4"), 4);
        connectClient(QStringLiteral("u4"), m_lonely);
    }

    // Fills only the two receiving lists, audio and camera; both streaming lists stay empty.
    static UserIntercomSummary listening(qint64 userId, const QList<qint64> &roomIds,
                                         const QList<qint64> &cameraRoomIds = {})
    {
        return UserIntercomSummary(userId, roomIds, {}, cameraRoomIds, {});
    }

    static void end(UserSession *session)
    {
        // deleteLater only posts an event, and no event loop runs here, so the next line delivers
        // it at once. The session pointer dangles afterwards and must not be used again.
        session->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString describe(const NetworkMessage &message) const override
    {
        if (message.type() != NetworkMessageType(NetworkMessageType::UserIntercomSummaryUpdatedEvent))
            return {};
        const UserIntercomSummary &summary =
            static_cast<const UserIntercomSummaryUpdatedEvent &>(message).userIntercomSummary();
        // Audio from, audio to, camera from, camera to: user 1 hearing room 11 and seeing room 10
        // gives "1[11||10|]".
        return QStringLiteral("%1[%2|%3|%4|%5]")
            .arg(summary.userId())
            .arg(idsText(summary.peersToReceiveAudioFrom()), idsText(summary.peersToStreamAudioTo()),
                 idsText(summary.peersToReceiveCameraFrom()), idsText(summary.peersToStreamCameraTo()));
    }

    IntercomSummaryManager m_manager;
    UserSession *m_a = nullptr;
    UserSession *m_b = nullptr;
    UserSession *m_lonely = nullptr;
};

TEST_F(IntercomSummaryManagerTest, PublishesTheSortedUnionOfTheSessionsOnEveryChange)
{
    // User 1 is in rooms 10 and 11, so users 2 and 3 and both of the user's own sessions are told;
    // u4 shares no room and is missing from the result.
    m_a->setUserIntercomSummary(listening(1, {11}, {10}));
    EXPECT_EQ(receivedByAll(), std::string("a=146:1[11||10|]; b=146:1[11||10|]; u2=146:1[11||10|]; "
                                              "u3=146:1[11||10|]"));

    // A room both sessions list appears once; the union is sorted.
    m_b->setUserIntercomSummary(listening(1, {11, 10}));
    EXPECT_EQ(receivedByAll(), std::string("a=146:1[10,11||10|]; b=146:1[10,11||10|]; u2=146:1[10,11||10|]; "
                                              "u3=146:1[10,11||10|]"));
    EXPECT_EQ(m_manager.userIntercomSummary(1), UserIntercomSummary(1, {10, 11}, {}, {10}, {}));
}

TEST_F(IntercomSummaryManagerTest, AnEndingSessionIsEmptiedAndTheOthersArePublishedWithoutIt)
{
    m_a->setUserIntercomSummary(listening(1, {11}, {10}));
    m_b->setUserIntercomSummary(listening(1, {10}));
    // Reads and drops the messages of the setup, so the next check sees only what ending the
    // session sends.
    receivedByAll();

    end(m_a);
    // Published while the session is still there, so its own device hears it too.
    EXPECT_EQ(receivedByAll(),
              std::string("a=146:1[10|||] closed; b=146:1[10|||]; u2=146:1[10|||]; u3=146:1[10|||]"));
    // Room 11 and the camera in room 10 came from the ended session alone; room 10 for audio stays
    // because of session b.
    EXPECT_EQ(m_manager.userIntercomSummary(1), UserIntercomSummary(1, {10}, {}, {}, {}));
}

TEST_F(IntercomSummaryManagerTest, AChangeThatLeavesTheUnionAsItWasIsStillPublished)
{
    m_a->setUserIntercomSummary(listening(1, {10}));
    m_b->setUserIntercomSummary(listening(1, {10}));
    receivedByAll();

    // Session a still lists room 10, so the union is {10} before and after, yet the event goes out
    // again.
    m_b->setUserIntercomSummary(listening(1, {}));
    EXPECT_EQ(receivedByAll(), std::string("a=146:1[10|||]; b=146:1[10|||]; u2=146:1[10|||]; u3=146:1[10|||]"));
}

TEST_F(IntercomSummaryManagerTest, AnEmptySessionEndsSilentlyAndAUserInNoRoomReachesNobody)
{
    // Session b never had a summary, so its end publishes nothing; the only trace is its own
    // closed connection.
    end(m_b);
    EXPECT_EQ(receivedByAll(), "b=closed");

    // Listing room 10 does not make user 4 a member, so nobody is told, not even the user's own
    // device.
    m_lonely->setUserIntercomSummary(listening(4, {10}));
    EXPECT_EQ(receivedByAll(), "");
    // Without sessions a user has the non-null empty summary.
    EXPECT_EQ(m_manager.userIntercomSummary(9), UserIntercomSummary(9, {}, {}, {}, {}));
}

} // namespace
