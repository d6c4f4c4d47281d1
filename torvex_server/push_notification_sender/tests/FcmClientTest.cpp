#include "impl/FcmClient.h"

#include "impl/PushTokenManager.h"
#include "PushServicesFixture.h"
#include "PushTestRecords.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

using push_notification_sender_impl::FcmClient;
using push_notification_sender_impl::PushTokenManager;

namespace {

// Unlike the iOS token it contains a colon, a hyphen and letters beyond hex, and must still be
// sent as it is.
const QString kAndroidDeviceToken = QStringLiteral("fcm-device:APA91b-xyz");

using Kind = PushTestRecords::Kind;

struct FcmRow
{
    const char *name;
    Kind kind;
    bool hasKey;
    // The message object as sent, with each encrypted value replaced by "<encrypted>".
    const char *message;
    // Null in the rows without a key, where the test expects nothing to decrypt.
    const char *content;
};

// The production flag that the iOS tests fill in keeps its default here; these tests know a single
// endpoint.
PushTestRecords::Device androidDevice(bool hasKey)
{
    return {ClientType::Android, kAndroidDeviceToken, hasKey};
}

// Encrypted values sit one level down, inside data, so that object is copied out, masked and put
// back.
QJsonObject maskedMessage(QJsonObject message)
{
    QJsonObject data = message.value(QStringLiteral("data")).toObject();
    for (const QString &key : {QStringLiteral("torvex.message"), QStringLiteral("torvex.call")}) {
        if (data.contains(key))
            data.insert(key, QStringLiteral("<encrypted>"));
    }
    // Inserting without this check would add an empty data object to a message that has none, and
    // the rows for a text or nudge without a key would fail.
    if (message.contains(QStringLiteral("data")))
        message.insert(QStringLiteral("data"), data);
    return message;
}

class FcmClientFixture : public PushServicesFixture
{
protected:
    void SetUp() override
    {
        m_tokenManager = std::make_unique<PushTokenManager>(&m_engine, settings(), &PushTestClock::now, nullptr);
        // Recording the request comes before the manager has read the reply, so both waits are
        // needed before a client can send with a valid token.
        ASSERT_TRUE(waitForNewRequests(s_tokenService, 1));
        ASSERT_TRUE(waitUntilIdle(m_tokenManager.get()));
        m_client = std::make_unique<FcmClient>(m_tokenManager.get(), settings(), nullptr);
        m_capture.clear();
    }

    void send(Kind kind, bool hasKey) { PushTestRecords::send(m_client.get(), kind, androidDevice(hasKey)); }

    // The client holds a plain pointer to the manager, and members are destroyed in reverse order,
    // so the manager has to be declared first.
    std::unique_ptr<PushTokenManager> m_tokenManager;
    std::unique_ptr<FcmClient> m_client;
};

class FcmClientRequestTest : public FcmClientFixture, public testing::WithParamInterface<FcmRow>
{
};

TEST_P(FcmClientRequestTest, PostsTheRowsMessage)
{
    const FcmRow &row = GetParam();
    send(row.kind, row.hasKey);
    ASSERT_TRUE(waitForNewRequests(s_fcm, 1));
    ASSERT_TRUE(waitUntilIdle(m_client.get()));

    const QJsonObject request = newRequests(s_fcm).value(0);
    EXPECT_EQ(request.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(request.value(QStringLiteral("path")).toString(), QStringLiteral("/v1/projects/torvex-test/messages:send"));
    EXPECT_EQ(PushServiceStandIn::header(request, QStringLiteral("Content-Type")),
              QStringLiteral("application/json; UTF-8"));
    EXPECT_EQ(PushServiceStandIn::header(request, QStringLiteral("Authorization")),
              QStringLiteral("Bearer ") + kFcmBearerToken);
    // Parsing hides white space, so the indentation is checked on the raw body.
    EXPECT_TRUE(request.value(QStringLiteral("body")).toString().startsWith(QStringLiteral("{\n    \"message\"")));

    const QJsonObject body = request.value(QStringLiteral("json")).toObject();
    // The message has to be the sole top-level member; anything beside it would escape the
    // comparison below.
    ASSERT_EQ(body.keys(), QStringList{QStringLiteral("message")});
    const QJsonObject message = body.value(QStringLiteral("message")).toObject();
    EXPECT_EQ(maskedMessage(message), QJsonDocument::fromJson(row.message).object())
        << request.value(QStringLiteral("body")).toString().toStdString();
    // FCM accepts nothing but strings as data values, so ids must not be sent as numbers. A
    // message without data passes this loop untouched.
    const QJsonObject data = message.value(QStringLiteral("data")).toObject();
    for (auto it = data.begin(); it != data.end(); ++it)
        EXPECT_TRUE(it.value().isString()) << it.key().toStdString();

    const QJsonObject decrypted = request.value(QStringLiteral("decrypted")).toObject();
    if (row.content) {
        ASSERT_EQ(decrypted.size(), 1);
        EXPECT_EQ(decrypted.begin()->toObject().value(QStringLiteral("content")).toObject(),
                  QJsonDocument::fromJson(row.content).object());
    } else {
        EXPECT_TRUE(decrypted.isEmpty());
    }
    EXPECT_EQ(problemLines(), QStringList());
    // Holds only because SetUp emptied the capture after the token was fetched.
    EXPECT_EQ(m_capture.count(), 0) << "sending writes no line";
}

// With a key, a message has just data and no notification block. Without one, texts and nudges use
// an Android notification with fixed wording, while a call puts its fields into data in the clear.
// Priority is high in all six rows.
INSTANTIATE_TEST_SUITE_P(
    Rows, FcmClientRequestTest,
    testing::Values(
        FcmRow{"TextWithKey", Kind::TextMessage, true,
               R"({"token": "fcm-device:APA91b-xyz", "data": {"torvex.message": "<encrypted>"},
                   "android": {"priority": "high"}})",
               R"({"serverId": "0a0b0c", "userId": "5", "roomId": "-1", "title": "Ann in Lobby", "body": "Lunch?",
                   "sound": "default", "channel_id": "default"})"},
        FcmRow{"TextWithoutKey", Kind::TextMessage, false,
               R"({"token": "fcm-device:APA91b-xyz", "android": {"priority": "high", "notification": {
                   "title": "Torvex", "body": "You have a new message", "sound": "default", "channel_id": "default"}}})",
               nullptr},
        FcmRow{"NudgeWithKey", Kind::Nudge, true,
               R"({"token": "fcm-device:APA91b-xyz", "data": {"torvex.message": "<encrypted>"},
                   "android": {"priority": "high"}})",
               R"({"serverId": "0a0b0c", "userId": "5", "roomId": "6", "title": "Ann", "body": "Nudge!",
                   "sound": "nudge.wav", "channel_id": "nudge"})"},
        FcmRow{"NudgeWithoutKey", Kind::Nudge, false,
               R"({"token": "fcm-device:APA91b-xyz", "android": {"priority": "high", "notification": {
                   "title": "Torvex", "body": "Someone is calling you", "sound": "nudge.wav", "channel_id": "nudge"}}})",
               nullptr},
        FcmRow{"CallWithKey", Kind::IncomingCall, true,
               R"({"token": "fcm-device:APA91b-xyz", "data": {"torvex.call": "<encrypted>"},
                   "android": {"priority": "high"}})",
               R"({"serverId": "0a0b0c", "callId": "00112233-4455-6677-8899-aabbccddeeff", "callerUserId": "5",
                   "calleeUserId": "8", "roomId": "6", "callerUserName": "Ann"})"},
        FcmRow{"CallWithoutKey", Kind::IncomingCall, false,
               R"({"token": "fcm-device:APA91b-xyz", "android": {"priority": "high"}, "data": {
                   "callkit.messageType": "incoming-call", "callkit.serverId": "0a0b0c",
                   "callkit.callId": "00112233-4455-6677-8899-aabbccddeeff", "callkit.callerUserId": "5",
                   "callkit.calleeUserId": "8", "callkit.roomId": "6", "callkit.callerUserName": "Ann"}})",
               nullptr}),
    rowName<FcmRow>);

TEST_F(FcmClientFixture, CallWithKeyAndNoCallerNameLeavesTheNameOut)
{
    IncomingCallPushNotification notification = PushTestRecords::incomingCall(androidDevice(true));
    notification.m_callerUserName.clear();
    m_client->send(notification);
    ASSERT_TRUE(waitForNewRequests(s_fcm, 1));
    const QJsonObject content = newRequests(s_fcm)
                                    .value(0)
                                    .value(QStringLiteral("decrypted"))
                                    .toObject()
                                    .value(QStringLiteral("torvex.call"))
                                    .toObject()
                                    .value(QStringLiteral("content"))
                                    .toObject();
    // Shows that the content was really decrypted. On an empty object the check for the missing
    // name would pass by itself.
    EXPECT_EQ(content.value(QStringLiteral("calleeUserId")).toString(), QStringLiteral("8"));
    EXPECT_FALSE(content.contains(QStringLiteral("callerUserName")));
}

// A reply to give and the two ends of the warning it must cause. The middle of the line is left
// open, since it may hold Qt's own error text.
struct FcmFailureRow
{
    const char *name;
    int status;
    QByteArray body;
    const char *lineStart;
    const char *lineEnd;
};

class FcmClientFailureTest : public FcmClientFixture, public testing::WithParamInterface<FcmFailureRow>
{
};

TEST_P(FcmClientFailureTest, IsOneWarningWithoutSecrets)
{
    const FcmFailureRow &row = GetParam();
    s_fcm->setReply(row.status, row.body);
    m_client->send(PushTestRecords::textMessage(androidDevice(true)));
    ASSERT_TRUE(waitForNewRequests(s_fcm, 1));
    ASSERT_TRUE(waitUntilIdle(m_client.get()));
    const QStringList lines = problemLines();
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.first().startsWith(QLatin1String(row.lineStart))) << lines.first().toStdString();
    // Trimmed first, so white space after the last character does not matter.
    EXPECT_TRUE(lines.first().trimmed().endsWith(QLatin1String(row.lineEnd))) << lines.first().toStdString();
    expectNoSecretLogged({kAndroidDeviceToken, kFcmBearerToken});
}

// The first reply echoes the device token, and the log must show its length instead: "<21
// characters>". The redirect has to be reported as a failure and not followed. The last body has
// 70000 bytes against a limit of 65536, and its status is 200, so the size alone makes it fail;
// its line ends at the semicolon, without body or status.
INSTANTIATE_TEST_SUITE_P(
    Rows, FcmClientFailureTest,
    testing::Values(
        FcmFailureRow{"NotFoundEchoingTheToken", 404,
                      R"({"error": {"status": "NOT_FOUND", "message": "fcm-device:APA91b-xyz unknown"}})",
                      "Cannot send push notification to Android device: ",
                      "; {\"error\": {\"status\": \"NOT_FOUND\", \"message\": \"<21 characters> unknown\"}} HTTP status 404"},
        FcmFailureRow{"Unauthorized", 401, R"({"error": {"status": "UNAUTHENTICATED"}})",
                      "Cannot send push notification to Android device: ", "HTTP status 401"},
        FcmFailureRow{"Redirect", 302, QByteArray(), "Cannot send push notification to Android device: ",
                      "HTTP status 302"},
        FcmFailureRow{"BodyOver64KiB", 200, QByteArray(70000, 'x'),
                      "Cannot send push notification to Android device: Reply body larger than 65536 bytes", ";"}),
    rowName<FcmFailureRow>);

} // namespace
