/*
 * Creates Web API tokens and converts them to bytes and back. The secret exists only on the way
 * out of renewed(); the token itself holds its digest, so a presented secret has to pass through
 * digestOf() before it can be compared or looked up.
 */
#include "WebApiAccessToken.h"

#include "misc/RandomValues.h"
#include "serialization/ArgList.h"

#include <QCryptographicHash>
#include <QDebug>

WebApiAccessToken::WebApiAccessToken(qint64 userId, qint64 expireUtcInMillis, const QByteArray &tokenHash)
    : m_isNull(false)
    , m_userId(userId)
    , m_expireUtcInMillis(expireUtcInMillis)
    , m_tokenHash(tokenHash)
{
}

// secretOut is written without a check, so it must point to a valid array. The expiry of -1 marks
// a token that does not expire.
WebApiAccessToken WebApiAccessToken::renewed(qint64 userId, QByteArray *secretOut)
{
    *secretOut = randomBytes(SecretSize);
    return WebApiAccessToken(userId, -1, digestOf(*secretOut));
}

QByteArray WebApiAccessToken::digestOf(const QByteArray &secret)
{
    return QCryptographicHash::hash(secret, QCryptographicHash::Sha1);
}

WebApiAccessToken WebApiAccessToken::fromByteArray(const QByteArray &bytes)
{
    ArgList args;
    qint64 userId = 0;
    qint64 expireUtcInMillis = 0;
    QByteArray tokenHash;
    // The positions 0, 1 and 2 match the order written by toByteArray; the chain stops at the
    // first value that cannot be read.
    if (!ArgList::fromByteArray(bytes, &args) || !args.getInt64(0, &userId) || !args.getInt64(1, &expireUtcInMillis)
        || !args.getByteArray(2, &tokenHash)) {
        qCritical() << "Wrong args";
        return WebApiAccessToken();
    }
    return WebApiAccessToken(userId, expireUtcInMillis, tokenHash);
}

QByteArray WebApiAccessToken::toByteArray() const
{
    if (m_isNull)
        return QByteArray();
    ArgList args;
    args.addInt64(m_userId);
    args.addInt64(m_expireUtcInMillis);
    args.addByteArray(m_tokenHash);
    return args.toByteArray();
}
