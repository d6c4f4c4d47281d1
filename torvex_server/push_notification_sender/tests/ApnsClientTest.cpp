#include "WaitUntil.h"
#include "impl/ApnsClient.h"

#include "impl/PushTokenManager.h"
#include "PushServicesFixture.h"
#include "PushTestRecords.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <memory>

using push_notification_sender_impl::ApnsClient;
using push_notification_sender_impl::PushTokenManager;

namespace {

// Made of hex digits, because the client refuses a token with other characters before opening a
// request.
const QString kIosDeviceToken = QStringLiteral("0f3a9c44be17");

using Kind = PushTestRecords::Kind;

// One request case: kind, hasKey and isProduction choose what is sent, and the remaining fields
// say what must arrive. A null content means that nothing in the request may be decryptable.
struct ApnsRow
{
    const char *name;
    Kind kind;
    bool hasKey;
    bool isProduction;
    const char *pushType;
    const char *topic;
    // The payload as sent, with each encrypted value replaced by "<encrypted>".
    const char *payload;
    // The decrypted content, when there is one.
    const char *content;
};

PushTestRecords::Device iosDevice(bool hasKey, bool isProduction)
{
    return {ClientType::iOS, kIosDeviceToken, hasKey, isProduction};
}

// Comparing parsed objects makes key order and white space in the literals irrelevant. Text that
// does not parse becomes an empty object.
QJsonObject parsedObject(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// Encrypted values cannot be written down in a row, so a fixed mark replaces them in this copy. A
// key is replaced just when present, so a missing or unexpected encrypted value still fails the
// comparison.
QJsonObject withEncryptedValuesMasked(QJsonObject object)
{
    for (const QString &key : {QStringLiteral("torvex.message"), QStringLiteral("torvex.call")}) {
        if (object.contains(key))
            object.insert(key, QStringLiteral("<encrypted>"));
    }
    return object;
}

class ApnsClientFixture : public PushServicesFixture
{
protected:
    // Called by the tests and not from SetUp, since some of them need changed settings before the
    // client exists.
    void createClient(const PushServiceSettings &clientSettings = settings())
    {
        m_tokenManager = std::make_unique<PushTokenManager>(&m_engine, clientSettings, &PushTestClock::now, nullptr);
        // The recorded request shows only that the token was asked for; the idle wait lets the
        // manager take in the reply. Without it the client could send before there is a bearer
        // token.
        ASSERT_TRUE(waitForNewRequests(s_tokenService, 1));
        ASSERT_TRUE(waitUntilIdle(m_tokenManager.get()));
        ASSERT_EQ(m_tokenManager->apnsAccessToken(), kApnsBearerToken);
        m_client = std::make_unique<ApnsClient>(m_tokenManager.get(), clientSettings, nullptr);
        // Lines logged while the token was fetched would otherwise count in the tests that expect
        // an exact number of lines.
        m_capture.clear();
    }

    void send(Kind kind, bool hasKey, bool isProduction)
    {
        PushTestRecords::send(m_client.get(), kind, iosDevice(hasKey, isProduction));
    }

    // Sends one text message to the sandbox stand-in answering with the given reply, and waits for its warning.
    QStringList failureLines(int status, const QByteArray &body)
    {
        s_apnsSandbox->setReply(status, body);
        m_client->send(PushTestRecords::textMessage(iosDevice(true, false)));
        EXPECT_TRUE(waitForNewRequests(s_apnsSandbox, 1));
        EXPECT_TRUE(waitUntilIdle(m_client.get()));
        return problemLines();
    }

    // Declared before the client, which holds a plain pointer to it, so that it is destroyed after
    // the client.
    std::unique_ptr<PushTokenManager> m_tokenManager;
    std::unique_ptr<ApnsClient> m_client;
};

class ApnsClientRequestTest : public ApnsClientFixture, public testing::WithParamInterface<ApnsRow>
{
};

TEST_P(ApnsClientRequestTest, SendsTheRowsRequestToTheRowsEndpoint)
{
    const ApnsRow &row = GetParam();
    createClient();
    // The other endpoint is kept as well, to show at the end that the notification did not go to
    // both.
    PushServiceStandIn *endpoint = row.isProduction ? s_apnsProduction : s_apnsSandbox;
    PushServiceStandIn *otherEndpoint = row.isProduction ? s_apnsSandbox : s_apnsProduction;

    send(row.kind, row.hasKey, row.isProduction);
    ASSERT_TRUE(waitForNewRequests(endpoint, 1));
    ASSERT_TRUE(waitUntilIdle(m_client.get()));

    // With an empty list, value(0) gives an empty object, so the checks below fail instead of
    // crashing.
    const QJsonObject request = newRequests(endpoint).value(0);
    EXPECT_EQ(request.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(request.value(QStringLiteral("path")).toString(), QStringLiteral("/3/device/") + kIosDeviceToken);
    const QStringList apnsHeaders{QStringLiteral("content-type"),    QStringLiteral("authorization"),
                                  QStringLiteral("apns-id"),         QStringLiteral("apns-push-type"),
                                  QStringLiteral("apns-expiration"), QStringLiteral("apns-priority"),
                                  QStringLiteral("apns-topic")};
    // The HTTP stack may add headers of its own, so names outside the expected seven are dropped
    // first. The comparison then checks presence and order together, and a header sent twice fails
    // it too.
    QStringList sentApnsHeaders = PushServiceStandIn::headerNames(request);
    sentApnsHeaders.removeIf([&apnsHeaders](const QString &name) { return !apnsHeaders.contains(name); });
    EXPECT_EQ(sentApnsHeaders, apnsHeaders);
    EXPECT_EQ(PushServiceStandIn::header(request, QStringLiteral("content-type")), QStringLiteral("application/json"));
    EXPECT_EQ(PushServiceStandIn::header(request, QStringLiteral("authorization")),
              QStringLiteral("bearer ") + kApnsBearerToken);
    EXPECT_EQ(PushServiceStandIn::header(request, QStringLiteral("apns-push-type")), QLatin1String(row.pushType));
    EXPECT_EQ(PushServiceStandIn::header(request, QStringLiteral("apns-expiration")), QStringLiteral("0"));
    EXPECT_EQ(PushServiceStandIn::header(request, QStringLiteral("apns-priority")), QStringLiteral("10"));
    EXPECT_EQ(PushServiceStandIn::header(request, QStringLiteral("apns-topic")), QLatin1String(row.topic));
    // The pattern is a random (version 4) UUID in lower case without braces: the third group opens
    // with 4 and the fourth with 8, 9, a or b.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(PushServiceStandIn::header(request, QStringLiteral("apns-id")))
                    .hasMatch());

    const QJsonObject payload = request.value(QStringLiteral("json")).toObject();
    EXPECT_EQ(withEncryptedValuesMasked(payload), parsedObject(row.payload))
        << request.value(QStringLiteral("body")).toString().toStdString();
    // The comparison above ignores white space, so the indented form of the body is checked on the
    // raw text.
    EXPECT_TRUE(request.value(QStringLiteral("body")).toString().startsWith(QStringLiteral("{\n    \"")))
        << "indented JSON";
    const QJsonObject decrypted = request.value(QStringLiteral("decrypted")).toObject();
    // A payload carries at most one encrypted value, under a key that depends on the kind. Taking
    // the first entry after checking the size avoids naming that key.
    if (row.content) {
        ASSERT_EQ(decrypted.size(), 1);
        const QJsonObject encrypted = decrypted.begin()->toObject();
        EXPECT_EQ(encrypted.value(QStringLiteral("content")).toObject(), parsedObject(row.content));
        // The size is counted in UTF-8 bytes, not characters, plus 16: a compact text of 100 bytes
        // must give 116.
        EXPECT_EQ(encrypted.value(QStringLiteral("encrypted_size")).toInt(),
                  encrypted.value(QStringLiteral("compact")).toString().toUtf8().size() + 16);
        // Unlike the body around it, the encrypted JSON has to be written on one line.
        EXPECT_FALSE(encrypted.value(QStringLiteral("compact")).toString().contains(QLatin1Char('\n')));
    } else {
        EXPECT_TRUE(decrypted.isEmpty());
    }
    EXPECT_TRUE(newRequests(otherEndpoint).isEmpty());
    EXPECT_EQ(problemLines(), QStringList());
}

// Without a key the alert carries fixed wording, so neither the sender nor the message text leaves
// in the clear.
const char kTextPlain[] = R"({"aps": {"alert": {"title": "Torvex", "body": "You have a new message"}, "sound": "default",
                              "badge": 0, "mutable-content": 1, "category": "message"}})";
// The visible alert is the same as without a key; the real title and text travel in the encrypted
// member beside it.
const char kTextEncrypted[] = R"({"aps": {"alert": {"title": "Torvex", "body": "You have a new message"},
                                  "sound": "default", "badge": 0, "mutable-content": 1, "category": "message"},
                                  "torvex.message": "<encrypted>"})";
// Ids are strings here, the negative room id included, so a number in their place would fail the
// comparison.
const char kTextContent[] = R"({"title": "Ann in Lobby", "body": "Lunch?", "sound": "default", "userId": "5",
                                "roomId": "-1", "serverId": "0a0b0c"})";
// A nudge has its own sound and category and, unlike a text message, no badge.
const char kNudgePlain[] = R"({"aps": {"alert": {"title": "Torvex", "body": "Someone is calling you"},
                               "sound": "nudge.wav", "mutable-content": 1, "category": "nudge"}})";
const char kNudgeEncrypted[] = R"({"aps": {"alert": {"title": "Torvex", "body": "Someone is calling you"},
                                   "sound": "nudge.wav", "mutable-content": 1, "category": "nudge"},
                                   "torvex.message": "<encrypted>"})";
const char kNudgeContent[] = R"({"title": "Ann", "body": "Nudge!", "sound": "nudge.wav", "userId": "5",
                                 "roomId": "6", "serverId": "0a0b0c"})";
// Calls have no aps object; the fields sit at the top level under prefixed keys.
const char kCallPlain[] = R"({"callkit.messageType": "incoming-call", "callkit.serverId": "0a0b0c",
                              "callkit.callId": "00112233-4455-6677-8899-aabbccddeeff", "callkit.callerUserId": "5",
                              "callkit.calleeUserId": "8", "callkit.roomId": "6", "callkit.callerUserName": "Ann"})";
// With a key nothing of the call stays readable, not even the message type.
const char kCallEncrypted[] = R"({"torvex.call": "<encrypted>"})";
// These keys have no prefix, and the caller's name, which the plain form includes, is absent. The
// FCM content for the same kind does contain it.
const char kCallContent[] = R"({"serverId": "0a0b0c", "callId": "00112233-4455-6677-8899-aabbccddeeff",
                                "callerUserId": "5", "calleeUserId": "8", "roomId": "6"})";

// Three kinds, with and without a key, to both endpoints make twelve rows. The endpoint changes
// nothing else in a row, while calls differ from the other kinds in push type and topic.
INSTANTIATE_TEST_SUITE_P(
    Rows, ApnsClientRequestTest,
    testing::Values(
        ApnsRow{"TextPlainSandbox", Kind::TextMessage, false, false, "alert", "com.example.torvex", kTextPlain, nullptr},
        ApnsRow{"TextPlainProduction", Kind::TextMessage, false, true, "alert", "com.example.torvex", kTextPlain,
                nullptr},
        ApnsRow{"TextKeySandbox", Kind::TextMessage, true, false, "alert", "com.example.torvex", kTextEncrypted,
                kTextContent},
        ApnsRow{"TextKeyProduction", Kind::TextMessage, true, true, "alert", "com.example.torvex", kTextEncrypted,
                kTextContent},
        ApnsRow{"NudgePlainSandbox", Kind::Nudge, false, false, "alert", "com.example.torvex", kNudgePlain, nullptr},
        ApnsRow{"NudgePlainProduction", Kind::Nudge, false, true, "alert", "com.example.torvex", kNudgePlain, nullptr},
        ApnsRow{"NudgeKeySandbox", Kind::Nudge, true, false, "alert", "com.example.torvex", kNudgeEncrypted,
                kNudgeContent},
        ApnsRow{"NudgeKeyProduction", Kind::Nudge, true, true, "alert", "com.example.torvex", kNudgeEncrypted,
                kNudgeContent},
        ApnsRow{"CallPlainSandbox", Kind::IncomingCall, false, false, "voip", "com.example.torvex.voip", kCallPlain,
                nullptr},
        ApnsRow{"CallPlainProduction", Kind::IncomingCall, false, true, "voip", "com.example.torvex.voip", kCallPlain,
                nullptr},
        ApnsRow{"CallKeySandbox", Kind::IncomingCall, true, false, "voip", "com.example.torvex.voip", kCallEncrypted,
                kCallContent},
        ApnsRow{"CallKeyProduction", Kind::IncomingCall, true, true, "voip", "com.example.torvex.voip",
                kCallEncrypted, kCallContent}),
    rowName<ApnsRow>);

// The ids go into a set, where equal ones collapse, so a size of 3 proves that all three differ.
TEST_F(ApnsClientFixture, EveryRequestHasItsOwnApnsId)
{
    createClient();
    for (int i = 0; i < 3; ++i)
        send(Kind::TextMessage, false, false);
    ASSERT_TRUE(waitForNewRequests(s_apnsSandbox, 3));
    QSet<QString> ids;
    for (const QJsonObject &request : newRequests(s_apnsSandbox))
        ids.insert(PushServiceStandIn::header(request, QStringLiteral("apns-id")));
    EXPECT_EQ(ids.size(), 3);
}

TEST_F(ApnsClientFixture, CallWithoutCallerNameLeavesItOut)
{
    createClient();
    IncomingCallPushNotification notification = PushTestRecords::incomingCall(iosDevice(false, false));
    notification.m_callerUserName.clear();
    // Five bytes cannot form a 16-byte UUID. The call is still sent, with the all-zero UUID as its
    // id.
    notification.m_callId = QByteArray("short");
    m_client->send(notification);
    ASSERT_TRUE(waitForNewRequests(s_apnsSandbox, 1));
    const QJsonObject payload = newRequests(s_apnsSandbox).value(0).value(QStringLiteral("json")).toObject();
    EXPECT_FALSE(payload.contains(QStringLiteral("callkit.callerUserName")));
    EXPECT_EQ(payload.value(QStringLiteral("callkit.callId")).toString(),
              QStringLiteral("00000000-0000-0000-0000-000000000000"));
}

TEST_F(ApnsClientFixture, GoneDeviceIsOneWarningWithTheReasonAndNoSecret)
{
    createClient();
    // The reply repeats the device token and the bearer token, so a client that logged the body
    // unchanged would fail the secret check below. The reason has to survive in the same line.
    const QStringList lines =
        failureLines(410, R"({"reason": "Unregistered", "echo": "0f3a9c44be17", "auth": "apns-bearer-7f3c"})");
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    const QString line = lines.first();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Unable to send push notification to iOS device. "))) << line.toStdString();
    // Qt reports status 410 as ContentGoneError. The blanks inside the parentheses and the line
    // break after them are part of the expected text.
    EXPECT_TRUE(line.contains(QStringLiteral("(  ContentGoneError  ) \n"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("\"Unregistered\""))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("HTTP status 410"))) << line.toStdString();
    expectNoSecretLogged({kIosDeviceToken, kApnsBearerToken});
}

TEST_F(ApnsClientFixture, StatusWithoutQtNameFailsByItsNumber)
{
    createClient();
    // Qt has no error value of its own for 599, so the status number at the end of the line is
    // what identifies the failure.
    const QStringList lines = failureLines(599, R"({"reason": "Odd"})");
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("HTTP status 599"))) << lines.first().toStdString();
    expectNoSecretLogged({kIosDeviceToken, kApnsBearerToken});
}

TEST_F(ApnsClientFixture, StalledEndpointFailsAfterTheTimeOut)
{
    PushServiceSettings shortTimeOut = settings();
    // Short enough to keep the test quick, and far below the 20 seconds that the wait for the
    // warning allows.
    shortTimeOut.m_requestTimeoutMillis = 300;
    createClient(shortTimeOut);
    // An answered request would succeed with this 200, so the warning can come only from the
    // missing answer.
    s_apnsSandbox->setReply(200, QByteArray(), true);
    m_client->send(PushTestRecords::textMessage(iosDevice(true, false)));
    // No answer arrives to wait for, so the logged line itself marks the end of the request.
    ASSERT_TRUE(waitUntil([this] { return !problemLines().isEmpty(); }, 20000));
    ASSERT_TRUE(waitUntilIdle(m_client.get()));
    const QStringList lines = problemLines();
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Unable to send push notification to iOS device. ")));
    expectNoSecretLogged({kIosDeviceToken, kApnsBearerToken});
}

TEST_F(ApnsClientFixture, UntrustedCertificateIsRefused)
{
    PushServiceStandIn untrusted(PushServiceStandIn::Protocol::Http2, kContentKey,
                                 PushServiceStandIn::Certificate::Untrusted);
    PushServiceSettings untrustedSandbox = settings();
    untrustedSandbox.m_apnsSandboxUrl = untrusted.origin();
    createClient(untrustedSandbox);
    m_client->send(PushTestRecords::textMessage(iosDevice(true, false)));
    ASSERT_TRUE(waitUntil([this] { return m_capture.count(QtWarningMsg) > 0; }, 20000));
    ASSERT_TRUE(waitUntilIdle(m_client.get()));
    // The two levels are checked apart: the client gives one warning, and the TLS error appears as
    // a critical line beside it.
    EXPECT_EQ(m_capture.count(QtWarningMsg), 1);
    EXPECT_TRUE(m_capture.containsSubstring(QtCriticalMsg, QStringLiteral("QSslError[")));
    // With no request recorded, the connection ended in the handshake, before the bearer token or
    // the device token was sent.
    EXPECT_TRUE(untrusted.requests().isEmpty());
    expectNoSecretLogged({kIosDeviceToken, kApnsBearerToken});
}

class ApnsClientDeviceTokenTest : public ApnsClientFixture, public testing::WithParamInterface<const char *>
{
};

TEST_P(ApnsClientDeviceTokenTest, TokenThatIsNotHexIsNotSent)
{
    createClient();
    TextMessagePushNotification notification = PushTestRecords::textMessage(iosDevice(true, false));
    notification.m_deviceToken = QString::fromLatin1(GetParam());
    m_client->send(notification);
    // Checked right after send without running the event loop: the refusal happens inside the
    // call, before a request is opened.
    EXPECT_EQ(openRequests(m_client.get()), 0);
    // The warning gives the token's length in place of the token, for example 8 for "ab12?x=1".
    EXPECT_EQ(problemLines(),
              QStringList{QStringLiteral("Unable to send push notification to iOS device. Invalid device token of %1 "
                                         "characters.")
                              .arg(notification.m_deviceToken.size())});
    // An empty string is contained in every text, so a search for it would say nothing about the
    // log.
    if (!notification.m_deviceToken.isEmpty())
        expectNoSecretLogged({notification.m_deviceToken});
}

// The token becomes part of the URL path, so the rows try slashes, a query, a fragment, dots and a
// space. One row is hex up to its last letter, and the final one is all digits, so only its length
// can rule it out.
INSTANTIATE_TEST_SUITE_P(Rows, ApnsClientDeviceTokenTest,
                         testing::Values("", "ab12/../../evil", "ab12?x=1", "ab12#frag", "a..b", "0f3a 9c",
                                         "0f3a9c44be17g",
                                         "0123456789012345678901234567890123456789012345678901234567890123456789"
                                         "0123456789012345678901234567890123456789012345678901234567890123456789"
                                         "01234567890123456789012345678901234567890123456789012345678901"));

TEST_F(ApnsClientFixture, LongestAcceptedTokenIsSent)
{
    createClient();
    TextMessagePushNotification notification = PushTestRecords::textMessage(iosDevice(false, false));
    // Exactly the maximum length, so the limit is inclusive. Upper-case hex is accepted too and
    // reaches the path unchanged.
    notification.m_deviceToken = QString(ApnsClient::kMaxDeviceTokenLength, QLatin1Char('A'));
    m_client->send(notification);
    ASSERT_TRUE(waitForNewRequests(s_apnsSandbox, 1));
    EXPECT_EQ(newRequests(s_apnsSandbox).value(0).value(QStringLiteral("path")).toString(),
              QStringLiteral("/3/device/") + notification.m_deviceToken);
}

} // namespace
