/*
 * Checks a collection that holds one token per user and finds the user id for a secret's digest,
 * with -1 for no match. Inserting a token replaces the user's earlier one. The byte form is a list
 * with one byte array per token in user id order. Reading it separates a list of the wrong shape,
 * which fails as a whole, from a single damaged token, which is left out.
 */
#include "settings/WebApiAccessTokens.h"

#include "LogCapture.h"
#include "serialization/ArgList.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Twenty bytes is the size of a SHA-1 digest; the fill character keeps the digests distinct.
QByteArray digest(char fill)
{
    return QByteArray(20, fill);
}

WebApiAccessTokens tokensOf(const QList<WebApiAccessToken> &tokens)
{
    WebApiAccessTokens set;
    for (const WebApiAccessToken &token : tokens)
        set.insert(token);
    return set;
}

TEST(WebApiAccessTokensTest, LookupFindsTheOwnerAndNothingForAnUnknownDigest)
{
    const WebApiAccessTokens set = tokensOf({WebApiAccessToken(7, -1, digest('a')), WebApiAccessToken(3, -1, digest('b'))});
    EXPECT_EQ(set.userIdByToken(digest('a')), 7);
    EXPECT_EQ(set.userIdByToken(digest('b')), 3);
    EXPECT_EQ(set.userIdByToken(digest('z')), -1);
    EXPECT_EQ(set.userIdByToken(QByteArray()), -1);
}

TEST(WebApiAccessTokensTest, RenewalReplacesTheUsersEarlierToken)
{
    QByteArray oldSecret;
    QByteArray newSecret;
    WebApiAccessTokens set;
    // The order of the inserts matters: the later token wins, and the digest of the old secret
    // must stop leading to the user.
    set.insert(WebApiAccessToken::renewed(9, &oldSecret));
    set.insert(WebApiAccessToken::renewed(9, &newSecret));
    EXPECT_EQ(set.count(), 1);
    EXPECT_EQ(set.userIdByToken(WebApiAccessToken::digestOf(newSecret)), 9);
    EXPECT_EQ(set.userIdByToken(WebApiAccessToken::digestOf(oldSecret)), -1);
}

TEST(WebApiAccessTokensTest, ExpiredTokenIsNotFound)
{
    // One token expired a second ago and the other has an hour left, so time passing during the
    // test cannot change the result. An expired token gives the same -1 as an unknown one.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const WebApiAccessTokens set = tokensOf({WebApiAccessToken(1, now - 1000, digest('p')),
                                             WebApiAccessToken(2, now + 3600000, digest('f'))});
    EXPECT_EQ(set.userIdByToken(digest('p')), -1);
    EXPECT_EQ(set.userIdByToken(digest('f')), 2);
}

TEST(WebApiAccessTokensTest, NullTokenIsRefused)
{
    WebApiAccessTokens set = tokensOf({WebApiAccessToken(1, -1, digest('a'))});
    LogCapture log;
    set.insert(WebApiAccessToken());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({QStringLiteral("token.isNull()")}));
    EXPECT_EQ(set.count(), 1);
    // A null token has an empty digest. Had it been stored, this lookup could have matched it.
    EXPECT_EQ(set.userIdByToken(QByteArray()), -1);
}

TEST(WebApiAccessTokensTest, WritesTokensInUserIdOrderAndReadsThemBack)
{
    // User 7 is inserted before user 3, yet the first item written must belong to user 3.
    const WebApiAccessTokens set = tokensOf({WebApiAccessToken(7, -1, digest('a')), WebApiAccessToken(3, -1, digest('b'))});
    ArgList args;
    ASSERT_TRUE(ArgList::fromByteArray(set.toByteArray(), &args));
    ASSERT_EQ(args.count(), 2);
    QByteArray first;
    ASSERT_TRUE(args.getByteArray(0, &first));
    EXPECT_EQ(WebApiAccessToken::fromByteArray(first).userId(), 3);

    LogCapture log;
    WebApiAccessTokens read;
    EXPECT_TRUE(WebApiAccessTokens::fromByteArray(set.toByteArray(), &read));
    EXPECT_EQ(read.toByteArray(), set.toByteArray());
    EXPECT_EQ(read.userIdByToken(digest('a')), 7);
    EXPECT_EQ(log.count(), 0);
}

TEST(WebApiAccessTokensTest, EmptySetIsZeroBytesBothWays)
{
    LogCapture log;
    EXPECT_TRUE(WebApiAccessTokens().toByteArray().isEmpty());
    // The target starts with a token in it, so a count of 0 shows that reading replaces the
    // content instead of adding to it.
    WebApiAccessTokens read = tokensOf({WebApiAccessToken(1, -1, digest('a'))});
    EXPECT_TRUE(WebApiAccessTokens::fromByteArray(QByteArray(), &read));
    EXPECT_EQ(read.count(), 0);
    EXPECT_EQ(log.count(), 0);
}

TEST(WebApiAccessTokensTest, ItemOfAnotherTypeFailsAndLeavesTheTargetAlone)
{
    ArgList args;
    args.addByteArray(WebApiAccessToken(4, -1, digest('c')).toByteArray());
    // The wrong item comes after a valid token. The token of user 4 must not reach the target, so
    // the target may change only once the whole list has been read.
    args.addInt32(1);
    WebApiAccessTokens target = tokensOf({WebApiAccessToken(1, -1, digest('a'))});
    LogCapture log;
    EXPECT_FALSE(WebApiAccessTokens::fromByteArray(args.toByteArray(), &target));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({QStringLiteral("Wrong args")}));
    EXPECT_EQ(target.userIdByToken(digest('a')), 1);
    EXPECT_EQ(target.userIdByToken(digest('c')), -1);
    // The overload without a target has no way to report failure and returns an empty set.
    EXPECT_EQ(WebApiAccessTokens::fromByteArray(args.toByteArray()).count(), 0);
}

TEST(WebApiAccessTokensTest, DamagedTokenInsideAValidListIsDropped)
{
    ArgList args;
    args.addByteArray(WebApiAccessToken(4, -1, digest('c')).toByteArray());
    // The item has the right type, but its content is no token. The list still counts as read, and
    // only this entry is lost. The log holds just "Wrong args", so the resulting null token must
    // be skipped before insert, which would log "token.isNull()" as well.
    args.addByteArray(QByteArray("\x01\x02", 2));
    LogCapture log;
    WebApiAccessTokens read;
    EXPECT_TRUE(WebApiAccessTokens::fromByteArray(args.toByteArray(), &read));
    EXPECT_EQ(read.count(), 1);
    EXPECT_EQ(read.userIdByToken(digest('c')), 4);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({QStringLiteral("Wrong args")}));
}

TEST(WebApiAccessTokensTest, TextShowsOnlyTheCount)
{
    const QByteArray hash = WebApiAccessToken::digestOf("secret");
    // Neither the user id nor the digest may appear in the text, only the number of tokens.
    const QString text = tokensOf({WebApiAccessToken(1234567, -1, hash)}).toString();
    EXPECT_EQ(text, QStringLiteral("WebApiAccessTokens[m_userIdToTokenMap.size()=1]"));
}

} // namespace
