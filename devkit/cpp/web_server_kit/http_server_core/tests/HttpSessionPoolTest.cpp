/*
 * Checks which sessions a pool sweep deletes, how its timer is set up, how a session deleted by
 * other code drops out, and what a new session starts with. Tests that compare times declare a
 * TestClock first, so it is in place before any server or session exists and is removed after they
 * are gone.
 */
#include "HttpServer.h"
#include "HttpSession.h"
#include "HttpSessionPool.h"
#include "QtPrinters.h"
#include "TestClock.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(HttpSessionPoolTest, SweepDeletesOnlySessionsIdleForMoreThanHalfAnHour)
{
    TestClock clock;
    HttpServer server;
    HttpSessionPool *const pool = server.sessionPool();
    // Values one millisecond either side of 1800000 pin the comparison as strict: exactly 1800000
    // stays, 1800001 goes.
    const QList<qint64> idleTimes = {0, 1799999, 1800000, 1800001, 5000000};
    // QPointer turns null when its session is destroyed, so a deletion can be seen without
    // touching freed memory.
    QList<QPointer<HttpSession>> sessions;
    for (qint64 idle : idleTimes) {
        HttpSession *const session = server.createHttpSession();
        session->setLastAccessTime(TestClock::now() - idle);
        pool->addHttpSession(session);
        sessions.append(session);
    }
    ASSERT_EQ(pool->count(), 5);
    // Called directly, with no event loop running, so the checks below need the sweep to delete at
    // once.
    pool->service();
    QList<bool> kept;
    for (const QPointer<HttpSession> &session : sessions)
        kept.append(!session.isNull());
    EXPECT_EQ(kept, (QList<bool>{true, true, true, false, false}));
    EXPECT_EQ(pool->count(), 3);
    EXPECT_EQ(pool->httpSession(sessions.at(0)->id()), sessions.at(0).data());
}

TEST(HttpSessionPoolTest, SweepRunsEveryMinute)
{
    HttpServer server;
    const QTimer *const timer = server.sessionPool()->serviceTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 60000);
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_EQ(timer->parent(), server.sessionPool());
    EXPECT_EQ(server.sessionPool()->parent(), &server);
}

TEST(HttpSessionPoolTest, SessionDeletedElsewhereLeavesNoEntry)
{
    HttpServer server;
    HttpSession *const session = server.createHttpSession();
    // Copied now, because the lookup after the delete still needs it.
    const QString id = session->id();
    server.sessionPool()->addHttpSession(session);
    QSignalSpy aboutToBeDestroyed(session, &HttpSession::isAboutToBeDestroyed);
    delete session;
    EXPECT_EQ(aboutToBeDestroyed.count(), 1);
    EXPECT_EQ(server.sessionPool()->count(), 0);
    EXPECT_EQ(server.sessionPool()->httpSession(id), nullptr);
}

TEST(HttpSessionTest, IdIsFortyRandomHexDigitsAndCreationIsTheLastAccess)
{
    TestClock clock;
    HttpSession first;
    HttpSession second;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(first.id()).hasMatch());
    EXPECT_NE(first.id(), second.id());
    // The clock stands still between creation and check, so exact equality holds.
    EXPECT_EQ(first.lastAccessTime(), TestClock::now());
    EXPECT_EQ(first.parent(), nullptr);
}

} // namespace
