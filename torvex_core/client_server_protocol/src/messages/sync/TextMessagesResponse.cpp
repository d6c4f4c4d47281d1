#include "messages/sync/TextMessagesResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/ListByteBudget.h"
#include "impl/TextMessageSerializer.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QDebug>

namespace client_server_protocol {

TextMessagesResponse::TextMessagesResponse()
    : Response(NetworkMessageType::TextMessagesResponse)
{
}

TextMessagesResponse::TextMessagesResponse(qint32 requestId, const TextMessageSet &textMessages)
    : Response(NetworkMessageType::TextMessagesResponse, requestId, ResponseError())
    , m_textMessages(textMessages)
{
}

TextMessagesResponse TextMessagesResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray textMessagesBytes;
    TextMessageSet textMessages;
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &textMessagesBytes)
          && TextMessageSerializer::fromByteArray(textMessagesBytes, &textMessages))) {
        WRONG_ARGS_LOG.log(args);
        return TextMessagesResponse();
    }
    return TextMessagesResponse(requestId, textMessages);
}

ArgList TextMessagesResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    int writtenCount = 0;
    args.addByteArray(TextMessageSerializer::toByteArray(m_textMessages, ListByteBudget::Default, &writtenCount));
    if (writtenCount < m_textMessages.size())
        qWarning() << m_textMessages.size() - writtenCount
                   << "TextMessages were not serialized due to buffer overflow.";
    args.addByteArray(QByteArray());
    return args;
}

QString TextMessagesResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_textMessages.size()"), m_textMessages.size());
    return builder.toString();
}

} // namespace client_server_protocol
