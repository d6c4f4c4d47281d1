/*
 * Carries a user's reaction to a message as text, behind the request id and the message id. toArgs
 * and fromArgs handle the three items in the same order, and the text passes through both
 * unchanged. If reading fails, the error is logged and a default-built request is returned.
 */
#include "messages/text_message_properties/SetTextMessageUserReactionRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetTextMessageUserReactionRequest::SetTextMessageUserReactionRequest()
    : Request(NetworkMessageType::SetTextMessageUserReactionRequest)
{
}

SetTextMessageUserReactionRequest::SetTextMessageUserReactionRequest(qint32 requestId, qint64 textMessageId,
                                                                     const QString &reactionUnicodeText)
    : Request(NetworkMessageType::SetTextMessageUserReactionRequest, requestId)
    , m_textMessageId(textMessageId)
    , m_reactionUnicodeText(reactionUnicodeText)
{
}

SetTextMessageUserReactionRequest SetTextMessageUserReactionRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 textMessageId = it.readInt64();
    const QString reactionUnicodeText = it.readString();
    if (it.hasError()) {
        // Hands over the reader itself, not the argument list, so the log entry is built from the
        // reader's state; the reader must still be alive here.
        WRONG_ARGS_LOG.logReaderError(it);
        return SetTextMessageUserReactionRequest();
    }
    // The text is not compared with a set of known reactions, so code that acts on the request has
    // to decide which ones it accepts.
    return SetTextMessageUserReactionRequest(requestId, textMessageId, reactionUnicodeText);
}

ArgList SetTextMessageUserReactionRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_textMessageId);
    args.addString(m_reactionUnicodeText);
    return args;
}

QString SetTextMessageUserReactionRequest::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addInt(QStringLiteral("m_requestId"), requestId());
    builder.addInt64(QStringLiteral("m_textMessageId"), m_textMessageId);
    // Prints the reaction as it is, so the debug text can contain characters outside ASCII.
    builder.add(QStringLiteral("m_reactionUnicodeText"), m_reactionUnicodeText);
    return builder.toString();
}

} // namespace client_server_protocol
