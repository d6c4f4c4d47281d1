/*
 * Keeps the tokens in two maps that must agree: user id to token, and digest to user id. insert()
 * is where both are changed together, and reading from bytes goes through it too, so only the
 * first map needs to be written out.
 */
#include "WebApiAccessTokens.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QDateTime>
#include <QDebug>

bool WebApiAccessTokens::fromByteArray(const QByteArray &bytes, WebApiAccessTokens *out)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Wrong args";
        return false;
    }
    // Filled aside and moved to the target at the end, so a failure halfway leaves no mixture of
    // old and new tokens. If a user occurs twice in the list, the later token wins.
    WebApiAccessTokens fresh;
    for (qint64 i = 0; i < args.count(); ++i) {
        QByteArray tokenBytes;
        if (!args.getByteArray(i, &tokenBytes)) {
            qCritical() << "Wrong args";
            return false;
        }
        const WebApiAccessToken token = WebApiAccessToken::fromByteArray(tokenBytes);
        if (!token.isNull())
            fresh.insert(token);
    }
    *out = std::move(fresh);
    return true;
}

WebApiAccessTokens WebApiAccessTokens::fromByteArray(const QByteArray &bytes)
{
    WebApiAccessTokens tokens;
    fromByteArray(bytes, &tokens);
    return tokens;
}

void WebApiAccessTokens::insert(const WebApiAccessToken &token)
{
    if (token.isNull()) {
        qCritical() << "token.isNull()";
        return;
    }
    // The old digest goes first. If user 7 changes from digest A to B, A is removed and B is
    // added; if the same token is inserted again, removing afterwards would delete the digest just
    // added.
    const auto earlier = m_userIdToTokenMap.constFind(token.userId());
    if (earlier != m_userIdToTokenMap.cend())
        m_tokenToUserIdMap.remove(earlier->tokenHash());
    m_userIdToTokenMap.insert(token.userId(), token);
    m_tokenToUserIdMap.insert(token.tokenHash(), token.userId());
}

qint64 WebApiAccessTokens::userIdByToken(const QByteArray &tokenHash) const
{
    const auto found = m_tokenToUserIdMap.constFind(tokenHash);
    if (found == m_tokenToUserIdMap.cend())
        return -1;
    // Without the test for -1, a token with no expiry would count as long expired. The comparison
    // is strict: a token expiring at 5000 is still accepted at 5000 and refused at 5001.
    const qint64 expireUtcInMillis = m_userIdToTokenMap.value(*found).expireUtcInMillis();
    if (expireUtcInMillis != -1 && expireUtcInMillis < QDateTime::currentMSecsSinceEpoch())
        return -1;
    return *found;
}

QByteArray WebApiAccessTokens::toByteArray() const
{
    ArgList args;
    // QMap iterates by ascending user id, so equal sets give equal bytes whatever the order of
    // insertion.
    for (const WebApiAccessToken &token : m_userIdToTokenMap)
        args.addByteArray(token.toByteArray());
    return args.toByteArray();
}

QString WebApiAccessTokens::toString() const
{
    DebugStringBuilder builder(QStringLiteral("WebApiAccessTokens"));
    builder.addInt(QStringLiteral("m_userIdToTokenMap.size()"), count());
    return builder.toString();
}
