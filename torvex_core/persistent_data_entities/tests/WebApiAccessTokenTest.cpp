/*
 * Checks a web API token made of a user id, an expiry time and the SHA-1 digest of a secret. Its
 * byte form is a positional list of these three items, and input that does not start with them
 * gives a null token and one log line. Renewal creates the secret, hands it to the caller and
 * keeps only its digest.
 */
#include "settings/WebApiAccessToken.h"

#include "LogCapture.h"
#include "serialization/ArgList.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TokenReadCase
{
    const char *name;
    // Called inside the test while the LogCapture is already active, so building the bytes must
    // not log anything either.
    std::function<QByteArray()> input;
    bool isNull;
};

class WebApiAccessTokenReadTest : public testing::TestWithParam<TokenReadCase>
{
};

TEST_P(WebApiAccessTokenReadTest, ReadsTheTokenOrLogsWrongArgs)
{
    LogCapture log;
    const WebApiAccessToken token = WebApiAccessToken::fromByteArray(GetParam().input());
    EXPECT_EQ(token.isNull(), GetParam().isNull);
    if (GetParam().isNull) {
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({QStringLiteral("Wrong args")}));
    } else {
        EXPECT_EQ(token.userId(), 7);
        EXPECT_EQ(token.expireUtcInMillis(), -1);
        EXPECT_EQ(token.tokenHash(), QByteArray(20, 'h'));
        EXPECT_EQ(log.count(), 0);
    }
}

// Writes the three items by hand in the order the reader expects. The flags append a fourth item
// or replace the digest with a string, which is the wrong item type.
QByteArray tokenItems(bool withExtra, bool hashAsString = false)
{
    ArgList args;
    args.addInt64(7);
    args.addInt64(-1);
    if (hashAsString)
        args.addString(QStringLiteral("hhhh"));
    else
        args.addByteArray(QByteArray(20, 'h'));
    if (withExtra)
        args.addBool(true);
    return args.toByteArray();
}

// Extra items at the end are tolerated, but a missing or mistyped one is not. Chopping the last
// byte cuts the digest short, so the list as a whole cannot be decoded.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebApiAccessTokenReadTest,
    testing::Values(TokenReadCase{"ThreeItemsGiveTheToken", [] { return tokenItems(false); }, false},
                    TokenReadCase{"ExtraItemsAreIgnored", [] { return tokenItems(true); }, false},
                    TokenReadCase{"EmptyBytesGiveTheNullToken", [] { return QByteArray(); }, true},
                    TokenReadCase{"DigestOfAnotherTypeGivesTheNullToken", [] { return tokenItems(false, true); },
                                  true},
                    TokenReadCase{"BytesThatAreNoListGiveTheNullToken", [] { return tokenItems(false).chopped(1); },
                                  true}),
    rowName<TokenReadCase>);

TEST(WebApiAccessTokenTest, NullTokenWritesNoBytes)
{
    EXPECT_TRUE(WebApiAccessToken().isNull());
    // A null token writes zero bytes, yet reading zero bytes logs "Wrong args", so writing and
    // rereading a null token is not silent.
    EXPECT_TRUE(WebApiAccessToken().toByteArray().isEmpty());
    EXPECT_TRUE(WebApiAccessToken().tokenHash().isEmpty());
}

TEST(WebApiAccessTokenTest, RenewalKeepsOnlyTheDigestOfAFreshSecret)
{
    QByteArray firstSecret;
    QByteArray secondSecret;
    // Both renewals are for the same user, so the secret cannot be derived from the user id alone.
    const WebApiAccessToken first = WebApiAccessToken::renewed(5, &firstSecret);
    const WebApiAccessToken second = WebApiAccessToken::renewed(5, &secondSecret);
    EXPECT_EQ(firstSecret.size(), WebApiAccessToken::SecretSize);
    EXPECT_NE(firstSecret, secondSecret);
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(first.userId(), 5);
    EXPECT_EQ(first.expireUtcInMillis(), -1);
    EXPECT_EQ(first.tokenHash(), WebApiAccessToken::digestOf(firstSecret));
    EXPECT_EQ(first.tokenHash().size(), 20);
    // The secret leaves through the out parameter; the bytes meant for storage must not contain
    // it.
    EXPECT_FALSE(first.toByteArray().contains(firstSecret));
}

TEST(WebApiAccessTokenTest, DigestIsSha1OfTheSecret)
{
    EXPECT_EQ(WebApiAccessToken::digestOf("abc").toHex(), QByteArray("a9d6c8324dd7c13bf798e82164c14c0bfe27f39f"));
}

} // namespace
