/*
 * Checks how access tokens are requested, kept, renewed and dropped, and what is logged when a
 * request fails. A test first sets the server's reply, the settings and the engine's option, then
 * calls createManager, and reads tokens after waitForHandledRequests. The table rows cover what a
 * reply can contain; the single tests cover the option, the renewal timer, certificate trust and
 * the time-out. The clock starts at a fixed second, so expiry times are exact offsets from it.
 */
#include "WaitUntil.h"
#include "impl/PushTokenManager.h"

#include "FakePushNotificationEngine.h"
#include "LogCapture.h"
#include "PushServiceStandIn.h"
#include "PushTestCertificates.h"
#include "PushTestClock.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <QCoreApplication>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <memory>

using push_notification_sender_impl::PushTokenManager;

namespace {

// In seconds like expiration_time; the fixture multiplies it by 1000 for the clock, which counts
// milliseconds.
constexpr qint64 kStartSeconds = 1'800'000'000;
const QString kReceivedLine =
    QStringLiteral("Push tokens received successfully. Push notifications will work on Android and iOS devices.");

// Builds a token reply. The expiries are pasted in as raw JSON, so a row can pass a number, quoted
// digits or a quoted word. An empty expiry leaves that service out, and two empty ones give
// {"tokens": {}}. extra lands after the tokens object and must begin with its own comma.
QByteArray tokensBody(const QByteArray &apnsExpiry, const QByteArray &fcmExpiry, const QByteArray &extra = {})
{
    QByteArray tokens;
    if (!apnsExpiry.isEmpty())
        tokens += R"("apns": {"access_token": "apns-bearer-1", "expiration_time": )" + apnsExpiry + "}";
    if (!fcmExpiry.isEmpty())
        tokens += QByteArray(tokens.isEmpty() ? "" : ", ")
            + R"("fcm": {"access_token": "fcm-bearer-1", "expiration_time": )" + fcmExpiry + "}";
    return R"({"tokens": {)" + tokens + "}" + extra + "}";
}

// For example 601 gives "1800000601".
QByteArray secondsAhead(qint64 seconds)
{
    return QByteArray::number(kStartSeconds + seconds);
}

// Joined with + and not with arg, so that a row can pass "%1" as the origin and have it replaced
// later.
QString cannotAccessLine(const QString &origin)
{
    return QStringLiteral("Can't access the pushtoken API at: \"") + origin
        + QStringLiteral("/pushtoken/api/v1/push_tokens\". Likely you need to open this address in the firewall. "
                         "Push notifications for mobile clients will not work until this issue is resolved.");
}

class PushTokenManagerFixture : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The manager sends this version in its request; the query test expects exactly this text.
        QCoreApplication::setApplicationVersion(QStringLiteral("9.0.0.17"));
        s_standIn = new PushServiceStandIn(PushServiceStandIn::Protocol::Https);
    }
    static void TearDownTestSuite()
    {
        delete s_standIn;
        s_standIn = nullptr;
    }

    // Prepares settings and a good reply but no manager, so a test can still change the settings,
    // the option or the reply before createManager.
    PushTokenManagerFixture()
        : m_clock(kStartSeconds * 1000)
    {
        m_settings = PushServiceSettings::defaults();
        m_settings.m_pushTokenUrl = s_standIn->origin();
        m_settings.m_caCertificatesFile = PushTestCertificates::instance().m_caCertificateFile;
        // The server is shared by the suite, so requests of earlier tests must be subtracted.
        m_requestsBefore = int(s_standIn->requests().size());
        s_standIn->setReply(200, tokensBody(secondsAhead(3600), secondsAhead(3600)));
    }

    // With push enabled the first token request follows by itself on a later turn of the event
    // loop, without a call to requestTokens.
    void createManager()
    {
        m_manager = std::make_unique<PushTokenManager>(&m_engine, m_settings, &PushTestClock::now, nullptr);
    }

    int openRequests() const { return int(m_manager->findChildren<QNetworkReply *>().size()); }
    int newRequests() const { return int(s_standIn->requests().size()) - m_requestsBefore; }

    // Waits until the n-th request since the test began has arrived and its reply has been handled.
    ::testing::AssertionResult waitForHandledRequests(int n)
    {
        // n counts from the start of the test, not from the last call: the second request is
        // awaited with 2.
        if (!s_standIn->waitForRequests(m_requestsBefore + n))
            return ::testing::AssertionFailure() << "only " << newRequests() << " requests arrived";
        // Arrival at the server is not enough, as the reply may still be under way. Tokens and log
        // lines are settled once no reply object is left under the manager.
        if (!waitUntil([this] { return openRequests() == 0; }, 20000))
            return ::testing::AssertionFailure() << "the reply was not handled";
        return ::testing::AssertionSuccess();
    }

    static PushServiceStandIn *s_standIn;
    PushTestClock m_clock;
    FakePushNotificationEngine m_engine{true};
    PushServiceSettings m_settings;
    LogCapture m_capture;
    // Declared after the clock, the engine and the capture, so it is destroyed before them; it
    // holds a pointer to the engine.
    std::unique_ptr<PushTokenManager> m_manager;
    int m_requestsBefore = 0;
};

PushServiceStandIn *PushTokenManagerFixture::s_standIn = nullptr;

// One second reply and the state expected after it. The replies repeat the same token texts, so
// the token fields show whether a token is present, and renewsAtTick shows which expiry is in
// force.
struct TokenReplyRow
{
    const char *name;
    int status;
    QByteArray body;
    QString apnsToken;
    QString fcmToken;
    bool renewsAtTick;
    // Lines other than Debug; %1 is the stand-in's origin.
    QStringList lines;
};

class PushTokenManagerReplyTest : public PushTokenManagerFixture, public testing::WithParamInterface<TokenReplyRow>
{
};

// A first reply gives both tokens for an hour; the row's reply answers a second request; then a renewal tick.
TEST_P(PushTokenManagerReplyTest, KeepsWhatTheReplyGivesAndRenewsWhatIsMissingOrExpiring)
{
    const TokenReplyRow &row = GetParam();
    s_standIn->setReply(200, tokensBody(secondsAhead(3600), secondsAhead(3600)));
    createManager();
    ASSERT_TRUE(waitForHandledRequests(1));
    // Makes sure the tokens exist before the row's reply, so that finding them afterwards means
    // they were not dropped.
    ASSERT_EQ(m_manager->apnsAccessToken(), QStringLiteral("apns-bearer-1"));

    s_standIn->setReply(row.status, row.body);
    m_capture.clear();
    // Asked for by hand, because tokens valid for another hour would not be renewed by a tick.
    m_manager->requestTokens();
    ASSERT_TRUE(waitForHandledRequests(2));

    EXPECT_EQ(m_manager->apnsAccessToken(), row.apnsToken);
    EXPECT_EQ(m_manager->fcmAccessToken(), row.fcmToken);
    QStringList expectedLines;
    // The origin is known only once the server runs, after the rows were written, so it is filled
    // in here.
    for (const QString &line : row.lines)
        expectedLines.append(QString(line).replace(QStringLiteral("%1"), s_standIn->origin()));
    // Warnings first, then critical lines; a row with both would have to list them in this order.
    QStringList lines = m_capture.texts(QtWarningMsg) + m_capture.texts(QtCriticalMsg);
    EXPECT_EQ(lines, expectedLines);
    for (const QString &line : m_capture.texts()) {
        // Holds for every level, Debug included: neither a token nor the query with the version
        // may appear in a log line.
        EXPECT_FALSE(line.contains(QStringLiteral("bearer-1"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("torvex-version"))) << line.toStdString();
    }

    // Called directly with the clock standing still, so the offsets in the rows are exactly the
    // time left.
    m_manager->onRenewalTimeout();
    EXPECT_EQ(openRequests(), row.renewsAtTick ? 1 : 0);
}

const QString kUnchangedApns = QStringLiteral("apns-bearer-1");
const QString kUnchangedFcm = QStringLiteral("fcm-bearer-1");

// A tick renews when either token is missing or near its end: 601 seconds left is enough, 599 is
// not. A 200 reply that lacks a token drops it, as in ApnsOnly and NotJson. A failed status or an
// oversized body changes nothing: the 70000-byte padding exceeds 65536, and had that body been
// used, its 9-second expiry would cause a renewal. Quoted digits count as an expiry, while a word
// leaves the token usable but due for renewal.
INSTANTIATE_TEST_SUITE_P(
    Rows, PushTokenManagerReplyTest,
    testing::Values(
        TokenReplyRow{"Expiry601sAway", 200, tokensBody(secondsAhead(601), secondsAhead(601)), kUnchangedApns,
                      kUnchangedFcm, false, {}},
        TokenReplyRow{"ApnsExpiry599sAway", 200, tokensBody(secondsAhead(599), secondsAhead(3600)), kUnchangedApns,
                      kUnchangedFcm, true, {}},
        TokenReplyRow{"FcmExpiry599sAway", 200, tokensBody(secondsAhead(3600), secondsAhead(599)), kUnchangedApns,
                      kUnchangedFcm, true, {}},
        TokenReplyRow{"ApnsOnly", 200, tokensBody(secondsAhead(3600), {}), kUnchangedApns, QString(), true, {}},
        TokenReplyRow{"DigitTextExpiry", 200, tokensBody('"' + secondsAhead(3600) + '"', secondsAhead(3600)),
                      kUnchangedApns, kUnchangedFcm, false, {}},
        TokenReplyRow{"LetterTextExpiry", 200, tokensBody(R"("tomorrow")", secondsAhead(3600)), kUnchangedApns,
                      kUnchangedFcm, true, {}},
        TokenReplyRow{"NotJson", 200, "<html>busy</html>", QString(), QString(), true,
                      {QStringLiteral("Invalid json illegal value")}},
        TokenReplyRow{"UnknownServerErrorCode", 200,
                      tokensBody(secondsAhead(3600), secondsAhead(3600), R"(, "server_error": {"code": 77})"),
                      kUnchangedApns, kUnchangedFcm, false, {QStringLiteral("Unhandled case: 77")}},
        TokenReplyRow{"ServiceUnavailable", 503, tokensBody({}, {}), kUnchangedApns, kUnchangedFcm, false,
                      {cannotAccessLine(QStringLiteral("%1")) + QStringLiteral(" HTTP status 503")}},
        TokenReplyRow{"MovedPermanently", 301, QByteArray(), kUnchangedApns, kUnchangedFcm, false,
                      {cannotAccessLine(QStringLiteral("%1")) + QStringLiteral(" HTTP status 301")}},
        TokenReplyRow{"UnnamedStatus", 599, QByteArray(), kUnchangedApns, kUnchangedFcm, false,
                      {cannotAccessLine(QStringLiteral("%1")) + QStringLiteral(" HTTP status 599")}},
        TokenReplyRow{"BodyOver64KiB", 200, tokensBody(secondsAhead(9), {}, R"(, "pad": ")" + QByteArray(70000, 'x') + '"'),
                      kUnchangedApns, kUnchangedFcm, false, {cannotAccessLine(QStringLiteral("%1"))}}),
    rowName<TokenReplyRow>);

TEST_F(PushTokenManagerFixture, RequestCarriesTheVersionAsItsOnlyQueryItem)
{
    s_standIn->setReply(200, tokensBody(secondsAhead(3600), secondsAhead(3600)));
    createManager();
    ASSERT_TRUE(waitForHandledRequests(1));
    const QJsonObject request = s_standIn->requests().last();
    EXPECT_EQ(request.value(QStringLiteral("method")).toString(), QStringLiteral("GET"));
    EXPECT_EQ(request.value(QStringLiteral("path")).toString(),
              QStringLiteral("/pushtoken/api/v1/push_tokens?torvex-version=9.0.0.17"));
    EXPECT_EQ(request.value(QStringLiteral("body")).toString(), QString());
    EXPECT_EQ(m_manager->fcmAccessToken(), QStringLiteral("fcm-bearer-1"));
    EXPECT_TRUE(m_capture.contains(QtDebugMsg, kReceivedLine));
    // Success is reported at Debug only, so a working service adds no warnings.
    EXPECT_EQ(m_capture.count(QtWarningMsg) + m_capture.count(QtCriticalMsg), 0);
}

TEST_F(PushTokenManagerFixture, DisabledAtStartLogsOnceAndRequestsNothing)
{
    m_engine.setEnabled(false);
    m_capture.clear();
    createManager();
    EXPECT_EQ(openRequests(), 0);
    // The first request would start on the next turn of the event loop, so checking before this
    // turn alone would not be enough.
    QCoreApplication::processEvents();
    EXPECT_EQ(openRequests(), 0) << "nothing on the next turn either";
    PushTestClock::advance(10 * PushTokenManager::kRenewalIntervalMillis);
    // A tick while push is disabled must not log the line a second time.
    m_manager->onRenewalTimeout();
    // The filter keeps lines that have nothing to do with push out of the comparison.
    EXPECT_EQ(m_capture.texts().filter(QStringLiteral("Push")), QStringList{QStringLiteral("Push notifications disabled.")});
    EXPECT_EQ(m_capture.count(QtWarningMsg) + m_capture.count(QtCriticalMsg), 0);
}

TEST_F(PushTokenManagerFixture, EnablingRequestsAtOnceAndDisablingKeepsTheTokens)
{
    m_engine.setEnabled(false);
    createManager();
    s_standIn->setReply(200, tokensBody(secondsAhead(3600), secondsAhead(3600)));

    m_engine.setEnabled(true);
    EXPECT_EQ(openRequests(), 0) << "the request waits for the next turn of the event loop";
    ASSERT_TRUE(waitForHandledRequests(1));
    EXPECT_EQ(m_manager->apnsAccessToken(), QStringLiteral("apns-bearer-1"));

    m_capture.clear();
    m_engine.setEnabled(false);
    EXPECT_EQ(m_capture.texts(), QStringList{QStringLiteral("Push notifications disabled.")});
    EXPECT_EQ(m_manager->apnsAccessToken(), QStringLiteral("apns-bearer-1"));
    EXPECT_EQ(m_manager->fcmAccessToken(), QStringLiteral("fcm-bearer-1"));

    // Enabling asks again even though both kept tokens are still valid for an hour.
    m_engine.setEnabled(true);
    ASSERT_TRUE(waitForHandledRequests(2));
}

TEST_F(PushTokenManagerFixture, RenewalTimerAsksAgainEveryMinuteWhileATokenIsMissing)
{
    // Leaves out the FCM token. The APNs token is good for an hour, so the missing one is the sole
    // reason to ask again.
    s_standIn->setReply(200, tokensBody(secondsAhead(3600), {}));
    createManager();
    ASSERT_TRUE(waitForHandledRequests(1));

    // Moving the clock only makes the timer due; it fires in the event loop that the wait runs.
    // Each reply is handled before the clock moves on.
    PushTestClock::advance(PushTokenManager::kRenewalIntervalMillis);
    ASSERT_TRUE(waitForHandledRequests(2));
    PushTestClock::advance(PushTokenManager::kRenewalIntervalMillis);
    ASSERT_TRUE(waitForHandledRequests(3));
    EXPECT_EQ(m_manager->fcmAccessToken(), QString());
}

TEST_F(PushTokenManagerFixture, UntrustedCertificateFailsWithTheWarning)
{
    // Its certificate is not backed by the CA file in m_settings, so the TLS handshake fails.
    PushServiceStandIn untrusted(PushServiceStandIn::Protocol::Https, QByteArray(),
                                 PushServiceStandIn::Certificate::Untrusted);
    m_settings.m_pushTokenUrl = untrusted.origin();
    createManager();
    // Waits for the warning and not for a request, because none ever reaches this server.
    ASSERT_TRUE(waitUntil([this] { return m_capture.count(QtWarningMsg) > 0; }, 20000));
    // Without an HTTP reply the line ends after the advice, with no "HTTP status" part.
    EXPECT_EQ(m_capture.texts(QtWarningMsg), QStringList{cannotAccessLine(untrusted.origin())});
    EXPECT_TRUE(untrusted.requests().isEmpty());
    EXPECT_EQ(m_manager->apnsAccessToken(), QString());
}

TEST_F(PushTokenManagerFixture, StalledServiceEndsAsAFailureAfterTheTimeOut)
{
    // The reply is held back, so only the time-out can end the request.
    s_standIn->setReply(200, QByteArray(), true);
    // The default of 30000 would outlast the 20000 given to waitUntil. It must be set before
    // createManager, which passes the settings on.
    m_settings.m_requestTimeoutMillis = 300;
    createManager();
    ASSERT_TRUE(waitUntil([this] { return m_capture.count(QtWarningMsg) > 0; }, 20000));
    EXPECT_EQ(m_capture.texts(QtWarningMsg), QStringList{cannotAccessLine(s_standIn->origin())});
}

} // namespace
