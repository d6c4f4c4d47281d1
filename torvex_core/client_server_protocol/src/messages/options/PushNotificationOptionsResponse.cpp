/*
 * Converts the answer with the push-notification options to and from an argument list and prints
 * it for debugging. The list holds the request id, the error bytes and the record bytes; fromArgs
 * reads them in that order and toArgs appends the record after the head, so the two have to change
 * together.
 */
#include "messages/options/PushNotificationOptionsResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

PushNotificationOptionsResponse::PushNotificationOptionsResponse()
    : Response(NetworkMessageType::PushNotificationOptionsResponse)
{
}

PushNotificationOptionsResponse::PushNotificationOptionsResponse(qint32 requestId, const ResponseError &error,
                                                                 const PushNotificationOptions &pushNotificationOptions)
    : Response(NetworkMessageType::PushNotificationOptionsResponse, requestId, error)
    , m_pushNotificationOptions(pushNotificationOptions)
{
}

PushNotificationOptionsResponse PushNotificationOptionsResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const QByteArray recordBytes = it.readByteArray();
    // One check covers the three reads: a list of only two items fails at the record, is logged,
    // and gives a default-constructed answer.
    if (it.hasError()) {
        // No item index is passed, so nothing is masked in the log line; a record that gained a
        // secret would need its index here.
        WRONG_ARGS_LOG.log(args);
        return PushNotificationOptionsResponse();
    }
    // Bytes that form no record give the null record; the answer itself stays good.
    return PushNotificationOptionsResponse(requestId, error, PushNotificationOptions::fromByteArray(recordBytes));
}

ArgList PushNotificationOptionsResponse::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(m_pushNotificationOptions.toByteArray());
    return args;
}

QString PushNotificationOptionsResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_pushNotificationOptions.toString()"), m_pushNotificationOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
