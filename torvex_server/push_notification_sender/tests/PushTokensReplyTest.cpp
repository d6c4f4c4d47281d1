/*
 * Checks what is read from token replies in JSON and which Critical lines are logged on the way.
 * One table sends whole bodies through PushTokensReply::fromJson; a second calls
 * PushToken::fromJson on one entry to probe the limits of the expiry. Both create a LogCapture
 * before parsing, so that the log is compared along with the result.
 */
#include "impl/PushTokensReply.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QTimeZone>
#include <QtNumeric>

#include <gtest/gtest.h>

using push_notification_sender_impl::PushToken;
using push_notification_sender_impl::PushTokenServerError;
using push_notification_sender_impl::PushTokensReply;

namespace {

// The expiry is a valid UTC time even at 0, so pushTokenAt("", 0) means an entry that was read but
// held nothing usable, while PushToken() means no entry.
PushToken pushTokenAt(const char *text, qint64 seconds)
{
    return PushToken(QString::fromLatin1(text), QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()));
}

struct ReplyRow
{
    const char *name;
    QByteArray body;
    PushToken apns;
    PushToken fcm;
    PushTokenServerError serverError;
    // Exact texts in logged order; an empty list means that parsing must log nothing.
    QStringList criticalLines;
};

class PushTokensReplyParseTest : public testing::TestWithParam<ReplyRow>
{
};

TEST_P(PushTokensReplyParseTest, ReadsTokensAndError)
{
    const ReplyRow &row = GetParam();
    LogCapture capture;
    const PushTokensReply reply = PushTokensReply::fromJson(row.body);
    EXPECT_EQ(reply.m_apnsToken, row.apns) << reply.toString().toStdString();
    EXPECT_EQ(reply.m_fcmToken, row.fcm) << reply.toString().toStdString();
    EXPECT_EQ(reply.m_serverError, row.serverError) << reply.toString().toStdString();
    EXPECT_EQ(capture.texts(), row.criticalLines);
    // A line of another level fails the row too, even where the texts match.
    EXPECT_EQ(capture.count(), capture.count(QtCriticalMsg));
}

// The last byte is the brace that closes the whole object: the UnknownCode row chops it off to
// append a server_error member.
const QByteArray kBothTokens = R"({"tokens": {"apns": {"access_token": "a1", "expiration_time": 1800000600},
                                              "fcm": {"access_token": "f1", "expiration_time": 1800000900}}})";

// Digits in a string count as an expiry; other text such as "soon" gives 0 without a log line. An
// object that lacks the known members still makes a token, with empty text and expiry 0, but an
// empty object or an array makes none. Code 3 is kept, 0 and 2.5 leave the default error and drop
// the details, and 42 is logged and becomes 100 while the tokens beside it are still read.
INSTANTIATE_TEST_SUITE_P(
    Rows, PushTokensReplyParseTest,
    testing::Values(
        ReplyRow{"BothTokens", kBothTokens, pushTokenAt("a1", 1800000600), pushTokenAt("f1", 1800000900), {}, {}},
        ReplyRow{"ApnsOnly", R"({"tokens": {"apns": {"access_token": "a1", "expiration_time": 5}}})",
                 pushTokenAt("a1", 5), PushToken(), {}, {}},
        ReplyRow{"DigitText", R"({"tokens": {"fcm": {"access_token": "f", "expiration_time": "1800000000"}}})",
                 PushToken(), pushTokenAt("f", 1800000000), {}, {}},
        ReplyRow{"LetterText", R"({"tokens": {"fcm": {"access_token": "f", "expiration_time": "soon"}}})",
                 PushToken(), pushTokenAt("f", 0), {}, {}},
        ReplyRow{"MissingMembers", R"({"tokens": {"fcm": {"other": 1}}})", PushToken(), pushTokenAt("", 0), {}, {}},
        ReplyRow{"EmptyTokenObject", R"({"tokens": {"apns": {}, "fcm": []}})", PushToken(), PushToken(), {}, {}},
        ReplyRow{"TokensNotAnObject", R"({"tokens": "x"})", PushToken(), PushToken(), {}, {}},
        ReplyRow{"NotJson", "<html>", PushToken(), PushToken(), {},
                 {QStringLiteral("Invalid json illegal value")}},
        ReplyRow{"KnownCode", R"({"server_error": {"code": 3, "details": "quota"}})", PushToken(), PushToken(),
                 PushTokenServerError(3, QStringLiteral("quota")), {}},
        ReplyRow{"CodeZero", R"({"server_error": {"code": 0, "details": "fine"}})", PushToken(), PushToken(), {}, {}},
        ReplyRow{"UnknownCode", kBothTokens.chopped(1) + R"(, "server_error": {"code": 42}})",
                 pushTokenAt("a1", 1800000600), pushTokenAt("f1", 1800000900), PushTokenServerError(100, QString()),
                 {QStringLiteral("Unhandled case: 42")}},
        ReplyRow{"FractionalCode", R"({"server_error": {"code": 2.5, "details": "x"}})", PushToken(), PushToken(),
                 {}, {}},
        ReplyRow{"ExpiryBeyondTheRange", R"({"tokens": {"apns": {"access_token": "a", "expiration_time": 1e300}}})",
                 pushTokenAt("a", 0), PushToken(), {}, {QStringLiteral("Expiration time out of range: 1e+300")}}),
    rowName<ReplyRow>);

struct ExpiryRow
{
    const char *name;
    // Held as a value rather than JSON text, because JSON cannot express NaN or infinity.
    QJsonValue expiry;
    qint64 seconds;
    QStringList criticalLines;
};

class PushTokenExpiryTest : public testing::TestWithParam<ExpiryRow>
{
};

// The expiry converts to whole seconds only from inside the range; beyond it the token expires at 0.
TEST_P(PushTokenExpiryTest, ConvertsOnlyInRange)
{
    const ExpiryRow &row = GetParam();
    LogCapture capture;
    const QJsonObject tokens{{QStringLiteral("fcm"), QJsonObject{{QStringLiteral("access_token"), QStringLiteral("f")},
                                                                  {QStringLiteral("expiration_time"), row.expiry}}}};
    EXPECT_EQ(PushToken::fromJson(tokens, QStringLiteral("fcm")), pushTokenAt("f", row.seconds));
    EXPECT_EQ(capture.texts(QtCriticalMsg), row.criticalLines);
}

// The first row is 2 to the power 63, one above the largest qint64. 1e15 is still accepted.
// Fractions are cut without a log line: 1800000000.75 gives 1800000000 and -0.5 gives 0. Text
// passes the same range check and is logged with its own digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, PushTokenExpiryTest,
    testing::Values(
        ExpiryRow{"TwoToTheSixtyThird", 9223372036854775808.0, 0,
                  {QStringLiteral("Expiration time out of range: 9.22337e+18")}},
        ExpiryRow{"HugePositive", 1e300, 0, {QStringLiteral("Expiration time out of range: 1e+300")}},
        ExpiryRow{"HugeNegative", -1e300, 0, {QStringLiteral("Expiration time out of range: -1e+300")}},
        ExpiryRow{"NotANumber", qQNaN(), 0, {QStringLiteral("Expiration time out of range: nan")}},
        ExpiryRow{"Infinity", qInf(), 0, {QStringLiteral("Expiration time out of range: inf")}},
        ExpiryRow{"FractionIsCut", 1800000000.75, 1800000000, {}},
        ExpiryRow{"NegativeFractionIsCutTowardsZero", -0.5, 0, {}},
        ExpiryRow{"LimitItself", 1e15, 1000000000000000, {}},
        ExpiryRow{"TextBeyondTheRange", QStringLiteral("9223372036854775807"), 0,
                  {QStringLiteral("Expiration time out of range: 9223372036854775807")}}),
    rowName<ExpiryRow>);

// The token has 13 characters: its length may show in the text, the token itself may not.
TEST(PushTokenTest, TextShowsOnlyTheTokenLength)
{
    const QString text = pushTokenAt("secret-bearer", 0).toString();
    EXPECT_FALSE(text.contains(QStringLiteral("secret-bearer"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("13"))) << text.toStdString();
}

// A null date gives 0 rather than a difference from some default time; a valid one gives 1601 -
// 1000 = 601.
TEST(PushTokenTest, InvalidExpiryCountsAsZeroSeconds)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1000, QTimeZone::utc());
    EXPECT_EQ(PushToken(QStringLiteral("t"), QDateTime()).secondsToExpiry(now), 0);
    EXPECT_EQ(pushTokenAt("t", 1601).secondsToExpiry(now), 601);
}

} // namespace
