/*
 * Moves one page size between its typed member and a positional argument list, and prints it for
 * debugging. The size is the only value after the head items. fromArgs accepts a list without it,
 * but logs a list that it cannot read and returns the default-constructed request.
 */
#include "messages/sync/TextMessageSummaryChecksumsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

constexpr qint32 defaultPageSize = 10;

} // namespace

TextMessageSummaryChecksumsRequest::TextMessageSummaryChecksumsRequest()
    : Request(NetworkMessageType::TextMessageSummaryChecksumsRequest)
{
}

TextMessageSummaryChecksumsRequest::TextMessageSummaryChecksumsRequest(qint32 requestId, qint32 textMessagesPerPage)
    : Request(NetworkMessageType::TextMessageSummaryChecksumsRequest, requestId)
    , m_textMessagesPerPage(textMessagesPerPage)
{
}

TextMessageSummaryChecksumsRequest TextMessageSummaryChecksumsRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint32 pageSize = defaultPageSize;
    // The list (7) keeps the default of 10 and (7, 50) gives 50. With exactly two items an
    // unreadable size is an error and does not fall back to 10.
    if (!(args.getInt32(0, &requestId) && (args.count() != 2 || args.getInt32(1, &pageSize)))) {
        WRONG_ARGS_LOG.log(args);
        return TextMessageSummaryChecksumsRequest();
    }
    return TextMessageSummaryChecksumsRequest(requestId, pageSize);
}

ArgList TextMessageSummaryChecksumsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt32(m_textMessagesPerPage);
    return args;
}

QString TextMessageSummaryChecksumsRequest::toString() const
{
    // The class name is cut from this method's own signature, so the Q_FUNC_INFO expression cannot
    // move into a shared helper without naming that helper instead.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    // Labelled so that a null request still prints every member.
    builder.addBool(QStringLiteral("isNull()"), isNull());
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addInt(QStringLiteral("m_textMessagesPerPage"), m_textMessagesPerPage);
    return builder.toString();
}

} // namespace client_server_protocol
