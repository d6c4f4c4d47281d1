#include "WaitUntil.h"
#include "WiredServerFixture.h"

#include "Engine.h"
#include "PushNotificationSender.h"
#include "PushServiceStandIn.h"
#include "PushTestCertificates.h"
#include "ServerPropertyEngine.h"
#include "TextMessageEngine.h"
#include "calls/CallManager.h"
#include "impl/TextMessagePushNotificationQueue.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"

#include <QJsonObject>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <iterator>

namespace {

const QByteArray kPushContentKey =
    QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
// The tokens differ from each other because the request path ends in the token: a push to the
// wrong phone, or to the wrong kind of token, fails the path check.
const QString kAuthorPhoneToken = QStringLiteral("a0a0a0a0");
const QString kMemberPhoneToken = QStringLiteral("b0b0b0b0");
const QString kMemberVoIpToken = QStringLiteral("b1b1b1b1");
constexpr int kPushWaitMillis = 20000;

// Where the push settings of the environment point while the suite runs: the stand-ins.
const char *const kPushEnvironment[] = {"TORVEX_APNS_PRODUCTION_URL", "TORVEX_APNS_SANDBOX_URL", "TORVEX_APNS_TOPIC",
                                        "TORVEX_PUSH_TOKEN_URL", "TORVEX_PUSH_CA_FILE"};

// The wired server's push sender talking to stand-ins for the token service and both APNs endpoints, which the
// server finds through its environment.
class WiredPushFixture : public WiredServerFixture
{
protected:
    static void SetUpTestSuite()
    {
        using Protocol = PushServiceStandIn::Protocol;
        s_tokenService = new PushServiceStandIn(Protocol::Https);
        s_apnsProduction = new PushServiceStandIn(Protocol::Http2, kPushContentKey);
        s_apnsSandbox = new PushServiceStandIn(Protocol::Http2, kPushContentKey);
        // The expiry is in seconds: UtcStart / 1000 is the start of the test clock, and 86400 more
        // is one day later. The few seconds a test advances the clock leave the token valid.
        s_tokenService->setReply(200, QStringLiteral(R"({"tokens": {"apns": {"access_token": "apns-bearer",
                                                                             "expiration_time": %1}}})")
                                          .arg(ServerTestClock::UtcStart / 1000 + 86400)
                                          .toUtf8());
        // Paired by index with kPushEnvironment, so both arrays need the same order. The loop
        // below is bounded by the names, so a name added there needs a value here too.
        const QString values[] = {s_apnsProduction->origin(), s_apnsSandbox->origin(),
                                  QStringLiteral("com.example.torvex"), s_tokenService->origin(),
                                  PushTestCertificates::instance().m_caCertificateFile};
        for (size_t index = 0; index < std::size(kPushEnvironment); ++index)
            qputenv(kPushEnvironment[index], values[index].toUtf8());
    }

    static void TearDownTestSuite()
    {
        for (const char *name : kPushEnvironment)
            qunsetenv(name);
        // Pointers to the static pointers, so that the loop can reset the statics themselves and
        // not just copies of them.
        for (PushServiceStandIn **standIn : {&s_tokenService, &s_apnsProduction, &s_apnsSandbox}) {
            delete *standIn;
            *standIn = nullptr;
        }
    }

    WiredPushFixture()
    {
        // If the sandbox has already recorded 3 requests, a test that expects one push waits for a
        // total of 4, and newRequests() skips the first 3.
        for (PushServiceStandIn *standIn : {s_tokenService, s_apnsProduction, s_apnsSandbox})
            m_requestsBefore.insert(standIn, int(standIn->requests().size()));
        addUser(1, QStringLiteral("ann"));
        addUser(2, QStringLiteral("bob"));
    }

    // Switched on, the sender has its service tokens before it sends; a fresh server has them switched on.
    void setPushesEnabled(bool isEnabled)
    {
        // A failed ASSERT below leaves only this helper, not the calling test, which then runs on
        // with the failure recorded.
        engine().serverPropertyEngine()->setPushNotificationOptions(PushNotificationOptions(isEnabled));
        if (!isEnabled)
            return;
        ASSERT_TRUE(s_tokenService->waitForRequests(m_requestsBefore.value(s_tokenService) + 1));
        ASSERT_TRUE(waitUntilSenderIdle());
    }

    bool waitUntilSenderIdle()
    {
        // A request in flight is recognised by its QNetworkReply, searched at any depth below the
        // sender. Pushes still held in the queue do not count as activity here, so the clock must
        // be advanced past the hold first.
        const PushNotificationSender *const sender = server().pushNotificationSender();
        return waitUntil([sender] { return sender->findChildren<QNetworkReply *>().isEmpty(); },
                               kPushWaitMillis);
    }

    QList<QJsonObject> newRequests(PushServiceStandIn *standIn)
    {
        // Empty when nothing new arrived; value(0) on the result then gives an empty object, and
        // the field checks fail instead of crashing.
        return standIn->requests().mid(m_requestsBefore.value(standIn));
    }

    qsizetype queuedTextMessagePushes()
    {
        // The queue is looked up by type among the QObject descendants of the sender, so it has to
        // stay parented below it.
        return m_fixture.server()
            .pushNotificationSender()
            ->findChild<push_notification_sender_impl::TextMessagePushNotificationQueue *>()
            ->pendingCount();
    }

    inline static PushServiceStandIn *s_tokenService = nullptr;
    inline static PushServiceStandIn *s_apnsProduction = nullptr;
    inline static PushServiceStandIn *s_apnsSandbox = nullptr;
    QHash<PushServiceStandIn *, int> m_requestsBefore;
};

struct TextMessagePushRow
{
    // Also becomes the suffix of the generated test name, so it must be unique and made of
    // characters GoogleTest accepts there.
    const char *name;
    bool isPushEnabled;
    bool memberHasPhone;
    bool isMemberConnected;
    bool isMemberMuted;
    // Compared twice: with the queue's length after the commit and with the requests that reach
    // both endpoints together.
    int expectedPushes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const TextMessagePushRow &row, std::ostream *os)
{
    *os << row.name;
}

class TorvexServerTextMessagePushTest : public WiredPushFixture,
                                        public testing::WithParamInterface<TextMessagePushRow>
{
};

// The author always holds a phone with a token of its own: it is never told of its own message.
TEST_P(TorvexServerTextMessagePushTest, ACreatedMessageIsPushedToTheEligibleMembersPhones)
{
    const TextMessagePushRow &row = GetParam();
    addRoom(10, {1, 2}, row.isMemberMuted ? QList<qint64>{2} : QList<qint64>());
    setPushesEnabled(row.isPushEnabled);
    login(1, ClientType::iOS, kAuthorPhoneToken, {}, kPushContentKey);
    UserSession *const member = row.memberHasPhone ? login(2, ClientType::iOS, kMemberPhoneToken, {}, kPushContentKey)
                                                   : login(2, ClientType::Windows);
    // Declared outside the condition so that the connection stays open until the test ends.
    std::unique_ptr<TlsFrameClient> memberClient;
    if (row.isMemberConnected)
        memberClient = connect(member);

    engine().textMessageEngine()->createNewTextMessage(1, 10, 0, TextMessageType::Regular,
                                                       TextMarkupType::TextMarkdown,
                                                       QStringLiteral("**Lunch** at noon?"), TextMessageProperties());
    // Pushes wait for the COMMIT of the message, as its events do.
    EXPECT_EQ(queuedTextMessagePushes(), 0);
    TemporaryEngine::finishTurn();
    // Rows that expect 0 must already show it here: recipients are chosen before a push is queued,
    // not when it is sent.
    EXPECT_EQ(queuedTextMessagePushes(), row.expectedPushes);
    // The queue holds a push five seconds, in case the message is read meanwhile.
    m_clock.tickAt(5'600);

    if (row.expectedPushes > 0) {
        ASSERT_TRUE(s_apnsSandbox->waitForRequests(m_requestsBefore.value(s_apnsSandbox) + row.expectedPushes));
        const QJsonObject request = newRequests(s_apnsSandbox).value(0);
        EXPECT_EQ(request.value("path").toString(), QStringLiteral("/3/device/") + kMemberPhoneToken);
        // The body arrives without its markup: "**Lunch** at noon?" becomes "Lunch at noon?".
        const QJsonObject content =
            request.value("decrypted").toObject().value("torvex.message").toObject().value("content").toObject();
        EXPECT_EQ(content.value("title").toString(), QStringLiteral("ann"));
        EXPECT_EQ(content.value("body").toString(), QStringLiteral("Lunch at noon?"));
    }
    // Counting before the sender is idle could miss a surplus push. The sum over both endpoints
    // also catches one sent to production.
    ASSERT_TRUE(waitUntilSenderIdle());
    EXPECT_EQ(newRequests(s_apnsSandbox).size() + newRequests(s_apnsProduction).size(), row.expectedPushes);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TorvexServerTextMessagePushTest,
    testing::Values(TextMessagePushRow{"OfflineMemberPhone", true, true, false, false, 1},
                    TextMessagePushRow{"ConnectedMemberPhoneAlike", true, true, true, false, 1},
                    TextMessagePushRow{"MutedRoom", true, true, false, true, 0},
                    TextMessagePushRow{"MemberWithoutDeviceToken", true, false, true, false, 0},
                    TextMessagePushRow{"PushesOff", false, true, false, false, 0}),
    [](const testing::TestParamInfo<TextMessagePushRow> &info) { return std::string(info.param.name); });

using TorvexServerCallPushTest = WiredPushFixture;

TEST_F(TorvexServerCallPushTest, ACalleeWithoutConnectionGetsTheIncomingCallPush)
{
    addRoom(10, {1, 2});
    setPushesEnabled(true);
    UserSession *const caller = login(1);
    // Both tokens are registered, so the path check below shows that a call picks the VoIP token
    // and not the ordinary one.
    login(2, ClientType::iOS, kMemberPhoneToken, kMemberVoIpToken);

    // The 16 raw bytes of the call id come back in the payload as a hyphenated UUID string, and
    // the numeric ids as strings too.
    ASSERT_TRUE(server().callManager()->startCall(caller->view(),
                                                  QByteArray::fromHex("00112233445566778899aabbccddeeff"), 10, 2));

    ASSERT_TRUE(s_apnsSandbox->waitForRequests(m_requestsBefore.value(s_apnsSandbox) + 1));
    const QJsonObject request = newRequests(s_apnsSandbox).value(0);
    EXPECT_EQ(request.value("path").toString(), QStringLiteral("/3/device/") + kMemberVoIpToken);
    EXPECT_EQ(PushServiceStandIn::header(request, QStringLiteral("apns-push-type")), QStringLiteral("voip"));
    const QJsonObject payload = request.value("json").toObject();
    EXPECT_EQ(payload.value("callkit.callId").toString(), QStringLiteral("00112233-4455-6677-8899-aabbccddeeff"));
    EXPECT_EQ(payload.value("callkit.callerUserId").toString(), QStringLiteral("1"));
    EXPECT_EQ(payload.value("callkit.callerUserName").toString(), QStringLiteral("ann"));
    EXPECT_EQ(payload.value("callkit.calleeUserId").toString(), QStringLiteral("2"));
    EXPECT_EQ(payload.value("callkit.roomId").toString(), QStringLiteral("10"));
    ASSERT_TRUE(waitUntilSenderIdle());
    // Exactly one request, so the ordinary token of the same phone gets no second push for the
    // call.
    EXPECT_EQ(newRequests(s_apnsSandbox).size() + newRequests(s_apnsProduction).size(), 1);
}

} // namespace
