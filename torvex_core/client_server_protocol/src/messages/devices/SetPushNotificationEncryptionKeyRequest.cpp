/*
 * Carries a push notification key from the client to its session, as raw bytes at index 1 behind
 * the request id. The key itself goes out only through toArgs; toString and the log call are
 * written to keep it out of readable text. Its length is not checked here.
 */
#include "messages/devices/SetPushNotificationEncryptionKeyRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

SetPushNotificationEncryptionKeyRequest::SetPushNotificationEncryptionKeyRequest()
    : Request(NetworkMessageType::SetPushNotificationEncryptionKeyRequest)
{
}

SetPushNotificationEncryptionKeyRequest::SetPushNotificationEncryptionKeyRequest(qint32 requestId,
                                                                                 const QByteArray &encryptionKey)
    : Request(NetworkMessageType::SetPushNotificationEncryptionKeyRequest, requestId)
    , m_encryptionKey(encryptionKey)
{
}

SetPushNotificationEncryptionKeyRequest SetPushNotificationEncryptionKeyRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray encryptionKey;
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &encryptionKey))) {
        // The {1} is the key's index in the argument list and marks that item as secret for the
        // log. If the key moves to another index, this number must move too.
        WRONG_ARGS_LOG.log(args, {1});
        return {};
    }
    return {requestId, encryptionKey};
}

ArgList SetPushNotificationEncryptionKeyRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(m_encryptionKey);
    return args;
}

QString SetPushNotificationEncryptionKeyRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // A 32-byte key shows up as 32.
    builder.addInt64(QStringLiteral("m_encryptionKey.size()"), m_encryptionKey.size());
    return builder.toString();
}

} // namespace client_server_protocol
