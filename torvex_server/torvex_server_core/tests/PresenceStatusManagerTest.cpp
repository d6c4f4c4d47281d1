/*
 * Tests how a user's sessions, connections, idle states, intercom and chosen status combine into
 * one presence status, and who hears of it. A test changes something about user 1 and calls
 * watched(), which runs the scheduled refreshes and then reads every device. The expected strings
 * name the partner, the admin and user 1's own connected devices, while the stranger's absence
 * from them shows that it hears nothing. An empty string means that no device received a message.
 */
#include "NotificationFixture.h"

#include "TcpConnection.h"
#include "intercom/IntercomSummaryManager.h"
#include "messages/status_events/PresenceStatusChangedEvent.h"
#include "presence/PresenceStatusManager.h"
#include "sessions/UserSession.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

using namespace client_server_protocol;

namespace {

// User 1 is watched: user 2 shares room 10 with it, user 3 is an administrator in no room, user 4 is in
// neither. The watchers log in before the managers exist, so only user 1's presence moves.
class PresenceStatusManagerTest : public NotificationFixture
{
protected:
    PresenceStatusManagerTest()
    {
        // User 3 is added as an administrator and related to no room, so what it receives can only
        // come from that role.
        m_engine.addUser(1);
        m_engine.addUser(2);
        m_engine.addUser(3, true);
        m_engine.addUser(4);
        m_engine.addRoom(10);
        m_engine.relate(1, 10);
        m_engine.relate(2, 10);
        connectClient(QStringLiteral("partner"), login(QStringLiteral("partner"), 2));
        connectClient(QStringLiteral("admin"), login(QStringLiteral("admin"), 3));
        connectClient(QStringLiteral("stranger"), login(QStringLiteral("stranger"), 4));
        m_presence = std::make_unique<PresenceStatusManager>(m_pool.get(), nullptr);
        m_intercom = std::make_unique<IntercomSummaryManager>(m_pool.get(), nullptr);
        m_presence->setIntercomSummaryManager(m_intercom.get());
    }

    ~PresenceStatusManagerTest() override
    {
        // Members of this class are destroyed before those of the base, so without these resets
        // the managers would go while the pool and its sessions still live.
        m_clients.clear();
        m_pool.reset();
        m_intercom.reset();
        m_presence.reset();
    }

    // Runs the refreshes that the last steps scheduled, then tells what the watchers received.
    std::string watched()
    {
        // The refreshes must run before receivedByAll() sends its markers, or their events would
        // arrive behind the marker and show up in the next read.
        SessionTestEngine::finishTurn();
        return receivedByAll();
    }

    UserSession *connectedSession(const QString &name, ClientType clientType = ClientType::Windows)
    {
        UserSession *const session = login(name, 1, clientType);
        connectClient(name, session);
        return session;
    }

    static void end(UserSession *session)
    {
        // Destroys the session at once, without running the event loop. The null receiver means
        // that other objects waiting for deferred deletion go too.
        session->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString describe(const NetworkMessage &message) const override
    {
        // Other messages get no detail and show as a bare type number, such as 146 for the
        // intercom summary.
        if (message.type() != NetworkMessageType(NetworkMessageType::PresenceStatusChangedEvent))
            return {};
        QStringList entries;
        const auto &statuses = static_cast<const PresenceStatusChangedEvent &>(message).presenceStatuses();
        // Each entry is "user=status", so user 1 being Away gives "1=3", or "16:1=3" with the type
        // in front.
        for (auto it = statuses.begin(); it != statuses.end(); ++it)
            entries.append(QStringLiteral("%1=%2").arg(it.key()).arg(int(it.value().value())));
        return entries.join(QLatin1Char(','));
    }

    std::unique_ptr<PresenceStatusManager> m_presence;
    std::unique_ptr<IntercomSummaryManager> m_intercom;
};

// Statuses on the wire: 1 Offline, 2 Available, 3 Away, 6 Sleeping, 7 BusyMeeting.

TEST_F(PresenceStatusManagerTest, ADesktopIsAvailableThenAwayWithoutItsConnectionThenOffline)
{
    UserSession *const desktop = login(QStringLiteral("desktop"), 1);
    // Logged in, not yet connected.
    EXPECT_EQ(watched(), "partner=16:1=3; admin=16:1=3");
    // Once bound, the device hears of its own user's status too, so it joins the expected string.
    connectClient(QStringLiteral("desktop"), desktop);
    EXPECT_EQ(watched(), "partner=16:1=2; admin=16:1=2; desktop=16:1=2");

    // The spy exists before the connection is cut, so the signal cannot be missed.
    QSignalSpy ended(m_pool.get(), &UserSessionPool::userSessionIsAboutToBeDestroyed);
    // Closing the socket does not end the session at once. The wait runs the event loop until the
    // pool ends it, and in that time Away goes out before Offline, so one read shows both 3 and 1.
    // The desktop itself has no client left to read from.
    client(QStringLiteral("desktop")).tls.reset();
    ASSERT_TRUE(ended.wait());
    EXPECT_EQ(watched(), "partner=16:1=3 16:1=1; admin=16:1=3 16:1=1");
}

TEST_F(PresenceStatusManagerTest, AWebSessionAloneIsAway)
{
    login(QStringLiteral("web"), 1, ClientType::Web);
    EXPECT_EQ(watched(), "partner=16:1=3; admin=16:1=3");
    EXPECT_EQ(m_presence->presenceStatus(1), PresenceStatus(PresenceStatus::Away));
}

TEST_F(PresenceStatusManagerTest, IdleCountsOnlyWhenEverySessionIsIdle)
{
    UserSession *const desktop = connectedSession(QStringLiteral("desktop"));
    UserSession *const laptop = connectedSession(QStringLiteral("laptop"));
    // Reads away the events of the two logins, so that the comparisons below see only the idle
    // changes.
    watched();

    // The laptop is still active, so the status stays Available and nothing is sent. Only the
    // second idle session turns it to Away.
    desktop->setIdleState(true);
    EXPECT_EQ(watched(), "");
    laptop->setIdleState(true);
    EXPECT_EQ(watched(), "partner=16:1=3; admin=16:1=3; desktop=16:1=3; laptop=16:1=3");
}

TEST_F(PresenceStatusManagerTest, TheIntercomMakesBusyMeetingUnlessEverySessionIsIdle)
{
    UserSession *const desktop = connectedSession(QStringLiteral("desktop"));
    watched();

    // The summary names room 10, which the partner shares, so the partner and the desktop get
    // message 146. The admin is in no room and gets the presence change alone.
    desktop->setUserIntercomSummary(UserIntercomSummary(1, {}, {10}, {}, {}));
    // The intercom summary goes first, at once; the presence follows on the next turn.
    EXPECT_EQ(watched(), "partner=146 16:1=7; admin=16:1=7; desktop=146 16:1=7");
    // Idleness outranks the meeting here: 7 becomes 3 although the summary has not changed.
    desktop->setIdleState(true);
    EXPECT_EQ(watched(), "partner=16:1=3; admin=16:1=3; desktop=16:1=3");
}

TEST_F(PresenceStatusManagerTest, AChosenStatusOutlivesLogoutAndReturnsAtTheNextLogin)
{
    UserSession *const desktop = connectedSession(QStringLiteral("desktop"));
    watched();
    m_presence->setPresenceStatus(1, PresenceStatus::Sleeping);
    EXPECT_EQ(watched(), "partner=16:1=6; admin=16:1=6; desktop=16:1=6");

    // A chosen status other than Available shows whatever the sessions do.
    desktop->setIdleState(true);
    EXPECT_EQ(watched(), "");
    // Without a session the user shows as Offline, but the chosen Sleeping is kept for the next
    // login. The desktop reads "closed" because its connection ended with the session.
    end(desktop);
    EXPECT_EQ(watched(), "partner=16:1=1; admin=16:1=1; desktop=closed");

    // Published as soon as the session exists, before its device is bound.
    connectedSession(QStringLiteral("phone"), ClientType::Android);
    EXPECT_EQ(watched(), "partner=16:1=6; admin=16:1=6");

    // Choosing Available hands the status back to the sessions, and the phone is connected and not
    // idle, so the result is 2.
    m_presence->setPresenceStatus(1, PresenceStatus::Available);
    EXPECT_EQ(watched(), "partner=16:1=2; admin=16:1=2; phone=16:1=2");
}

TEST_F(PresenceStatusManagerTest, UnchangedInputsAndTheCachedReadSendNothing)
{
    // Computed and kept without an event; a refresh with the same value then sends nothing.
    EXPECT_EQ(m_presence->presenceStatus(1), PresenceStatus(PresenceStatus::Offline));
    login(QStringLiteral("web"), 1, ClientType::Web);
    // Still Offline right after the login, because this reads the kept value and the refresh has
    // not run yet.
    EXPECT_EQ(m_presence->presenceStatus(1), PresenceStatus(PresenceStatus::Offline));
    // These two requests and the login's own refresh lead to a single event, since they give the
    // same value.
    m_presence->scheduleRefreshByUserId(1);
    m_presence->scheduleRefreshByUserId(1);
    EXPECT_EQ(watched(), "partner=16:1=3; admin=16:1=3");
    m_presence->scheduleRefreshByUserId(1);
    EXPECT_EQ(watched(), "");
    EXPECT_EQ(m_presence->presenceStatus(1), PresenceStatus(PresenceStatus::Away));
}

TEST_F(PresenceStatusManagerTest, AConnectionBoundToAnUnknownSessionIsLoggedByTheIdsLengthOnly)
{
    // The id is 32 characters long, which is the number expected in the log line below.
    const QByteArray unknownId = QByteArrayLiteral("no-such-session-id-0123456789abc");
    // Connected without a session first, so that the binding to the unknown id is a separate step.
    Client &lost = connectClient(QStringLiteral("lost"), nullptr);
    lost.connection->setUserSessionId(unknownId);
    EXPECT_EQ(watched(), "");
    EXPECT_TRUE(m_log.contains(QtCriticalMsg, QStringLiteral("UserSession not found by userSessionId 32")));
    EXPECT_FALSE(m_log.containsSubstring(QtCriticalMsg, QString::fromLatin1(unknownId)));
    // An empty session list does not count as all idle: the answer is false, with a critical log
    // line.
    EXPECT_FALSE(m_presence->isEveryUserSessionIsIdleOrNoConnections({}));
    EXPECT_TRUE(m_log.contains(QtCriticalMsg, QStringLiteral("Must never enter here")));
}

} // namespace
