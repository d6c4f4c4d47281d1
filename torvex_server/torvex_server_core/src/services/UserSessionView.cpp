/*
 * Holds a copy of one session's user, tokens and push key, and derives three things from it: the
 * hash of the session id, the token for call pushes and a text fit for logs. The values are fixed
 * at construction, as there are no setters, so a view does not follow later changes of the session
 * it was made from.
 */
#include "services/UserSessionView.h"

#include "core/UserSessionIdHash.h"
#include "prime/DebugStringBuilder.h"

// Only this constructor clears m_isNull. The arguments are not checked, so an empty id or token
// still gives a view that is not null.
UserSessionView::UserSessionView(qint64 userId, const QByteArray &userSessionId, ClientType clientType,
                                 const QString &clientDeviceToken, const QString &voIpDeviceToken,
                                 const QByteArray &pushNotificationEncryptionKey,
                                 bool isClientSignedByProductionCertificate)
    : m_isNull(false)
    , m_userId(userId)
    , m_userSessionId(userSessionId)
    , m_clientType(clientType)
    , m_clientDeviceToken(clientDeviceToken)
    , m_voIpDeviceToken(voIpDeviceToken)
    , m_pushNotificationEncryptionKey(pushNotificationEncryptionKey)
    , m_isClientSignedByProductionCertificate(isClientSignedByProductionCertificate)
{
}

QByteArray UserSessionView::userSessionIdHash() const
{
    // Worked out anew at each call and not kept, so hold on to the result where it is needed
    // often.
    return client_server_protocol::calcUserSessionIdHash(m_userSessionId);
}

const QString &UserSessionView::callPushNotificationDeviceToken() const
{
    // The reference points into this view and ends with it. ClientType::Unknown falls to the VoIP
    // token.
    return m_clientType == ClientType::Android ? m_clientDeviceToken : m_voIpDeviceToken;
}

QString UserSessionView::toString() const
{
    DebugStringBuilder builder(QStringLiteral("UserSessionView"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("userSessionIdHash"), QString::fromLatin1(userSessionIdHash().toHex()));
    builder.add(QStringLiteral("m_clientType"), m_clientType.name());
    builder.addInt(QStringLiteral("m_clientDeviceToken.length"), int(m_clientDeviceToken.size()));
    builder.addInt(QStringLiteral("m_voIpDeviceToken.length"), int(m_voIpDeviceToken.size()));
    builder.addInt(QStringLiteral("m_pushNotificationEncryptionKey.length"),
                   int(m_pushNotificationEncryptionKey.size()));
    builder.addBool(QStringLiteral("m_isClientSignedByProductionCertificate"),
                    m_isClientSignedByProductionCertificate);
    return builder.toString();
}
