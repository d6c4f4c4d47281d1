/*
 * Moves a room id and a page size between typed members and a positional argument list, and prints
 * them for debugging. toArgs always writes the page size, while fromArgs also accepts a list
 * without it. A failed read is logged and gives the default-constructed request.
 */
#include "messages/sync/TextMessagePagesRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

constexpr qint32 defaultPageSize = 10;

} // namespace

TextMessagePagesRequest::TextMessagePagesRequest()
    : Request(NetworkMessageType::TextMessagePagesRequest)
{
}

TextMessagePagesRequest::TextMessagePagesRequest(qint32 requestId, qint64 roomId, qint32 textMessagesPerPage)
    : Request(NetworkMessageType::TextMessagePagesRequest, requestId)
    , m_roomId(roomId)
    , m_textMessagesPerPage(textMessagesPerPage)
{
}

TextMessagePagesRequest TextMessagePagesRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 roomId = 0;
    qint32 pageSize = defaultPageSize;
    // The list (7, 42) keeps the default of 10, and (7, 42, 25) gives 25. The default serves only
    // lists that are read successfully: after a failure the returned request has a page size of 0,
    // from the member's initializer.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId)
          && (args.count() != 3 || args.getInt32(2, &pageSize)))) {
        WRONG_ARGS_LOG.log(args);
        return TextMessagePagesRequest();
    }
    return TextMessagePagesRequest(requestId, roomId, pageSize);
}

ArgList TextMessagePagesRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_roomId);
    args.addInt32(m_textMessagesPerPage);
    return args;
}

QString TextMessagePagesRequest::toString() const
{
    // Q_FUNC_INFO names the function it is written in, so it has to stay in this method for the
    // class name to be taken from it.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    // Labelled so that a null request still prints every member.
    builder.addBool(QStringLiteral("isNull()"), isNull());
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt(QStringLiteral("m_textMessagesPerPage"), m_textMessagesPerPage);
    return builder.toString();
}

} // namespace client_server_protocol
