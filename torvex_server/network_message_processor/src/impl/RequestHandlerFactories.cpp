#include "impl/RequestHandlerFactories.h"

#include "impl/handlers/HandshakeRequestHandler.h"
#include "impl/handlers/InitConnectionRequestHandler.h"
#include "impl/handlers/LoginRequestHandler.h"
#include "impl/handlers/PingRequestHandler.h"
#include "impl/handlers/text_messages/BroadcastTextMessageRequestHandler.h"
#include "impl/handlers/text_messages/CreateTextMessageRequestHandler.h"
#include "impl/handlers/text_messages/DeleteTextMessageRequestHandler.h"
#include "impl/handlers/text_messages/LatestTextMessagesInRoomRequestHandler.h"
#include "impl/handlers/text_messages/SetIssueAssigneesRequestHandler.h"
#include "impl/handlers/text_messages/SetIssueStatusRequestHandler.h"
#include "impl/handlers/text_messages/SetIssueTypeRequestHandler.h"
#include "impl/handlers/text_messages/SetMeetingDateTimeDurationRequestHandler.h"
#include "impl/handlers/text_messages/SetTextMessagePriorityRequestHandler.h"
#include "impl/handlers/text_messages/SetTextMessageTypeRequestHandler.h"
#include "impl/handlers/text_messages/SetTextMessageUserReactionRequestHandler.h"
#include "impl/handlers/text_messages/SetTextMessagesReadTimestampsRequestHandler.h"
#include "impl/handlers/text_messages/TextMessageIdToLastModifiedRequestHandler.h"
#include "impl/handlers/text_messages/TextMessagePagesRequestHandler.h"
#include "impl/handlers/text_messages/TextMessageSummaryChecksumsRequestHandler.h"
#include "impl/handlers/text_messages/TextMessagesInRoomRequestHandler.h"
#include "impl/handlers/text_messages/TextMessagesRequestHandler.h"
#include "impl/handlers/text_messages/UpdateTextMessageRequestHandler.h"

#include <algorithm>
#include <array>
#include <span>

namespace network_message_processor_impl {

using client_server_protocol::NetworkMessageType;
using client_server_protocol::Request;

namespace {

using HandlerMaker = RequestHandler *(*)(const Request &request);

// One row per request type, ascending, so that a lookup is a binary search.
struct HandlerRow
{
    qint16 type;
    HandlerMaker make;
};

template<class Handler>
RequestHandler *makeHandler(const Request &request)
{
    // The type fixes the class of every message read from the wire; a request built otherwise is refused.
    const auto *const typedRequest = dynamic_cast<const typename Handler::Request *>(&request);
    return typedRequest ? new Handler(*typedRequest) : nullptr;
}

template<class Handler>
constexpr HandlerRow row(NetworkMessageType::Value type)
{
    return {qint16(type), &makeHandler<Handler>};
}

constexpr auto kPreLoginRows = std::to_array<HandlerRow>({
    row<HandshakeRequestHandler>(NetworkMessageType::HandshakeRequest),
    row<PingRequestHandler>(NetworkMessageType::PingRequest),
    row<LoginRequestHandler>(NetworkMessageType::LoginRequest),
    row<InitConnectionRequestHandler>(NetworkMessageType::InitConnectionRequest),
});

constexpr auto kPostLoginRows = std::to_array<HandlerRow>({
    row<TextMessageSummaryChecksumsRequestHandler>(NetworkMessageType::TextMessageSummaryChecksumsRequest),
    row<TextMessagePagesRequestHandler>(NetworkMessageType::TextMessagePagesRequest),
    row<TextMessageIdToLastModifiedRequestHandler>(NetworkMessageType::TextMessageIdToLastModifiedRequest),
    row<TextMessagesRequestHandler>(NetworkMessageType::TextMessagesRequest),
    row<LatestTextMessagesInRoomRequestHandler>(NetworkMessageType::LatestTextMessagesInRoomRequest),
    row<CreateTextMessageRequestHandler>(NetworkMessageType::CreateTextMessageRequest),
    row<UpdateTextMessageRequestHandler>(NetworkMessageType::UpdateTextMessageRequest),
    row<DeleteTextMessageRequestHandler>(NetworkMessageType::DeleteTextMessageRequest),
    row<SetTextMessagesReadTimestampsRequestHandler>(NetworkMessageType::SetTextMessagesReadTimestampsRequest),
    row<SetIssueAssigneesRequestHandler>(NetworkMessageType::SetIssueAssigneesRequest),
    row<SetTextMessageUserReactionRequestHandler>(NetworkMessageType::SetTextMessageUserReactionRequest),
    row<SetTextMessageTypeRequestHandler>(NetworkMessageType::SetTextMessageTypeRequest),
    row<SetTextMessagePriorityRequestHandler>(NetworkMessageType::SetTextMessagePriorityRequest),
    row<SetIssueTypeRequestHandler>(NetworkMessageType::SetIssueTypeRequest),
    row<SetIssueStatusRequestHandler>(NetworkMessageType::SetIssueStatusRequest),
    row<SetMeetingDateTimeDurationRequestHandler>(NetworkMessageType::SetMeetingDateTimeDurationRequest),
    row<BroadcastTextMessageRequestHandler>(NetworkMessageType::BroadcastTextMessageRequest),
    row<TextMessagesInRoomRequestHandler>(NetworkMessageType::TextMessagesInRoomRequest),
});

template<std::size_t size>
constexpr bool isAscending(const std::array<HandlerRow, size> &rows)
{
    return std::is_sorted(rows.begin(), rows.end(),
                          [](const HandlerRow &left, const HandlerRow &right) { return left.type < right.type; });
}
static_assert(isAscending(kPreLoginRows) && isAscending(kPostLoginRows));

RequestHandler *makeFromRows(std::span<const HandlerRow> rows, const Request &request)
{
    const qint16 type = request.type().value();
    const auto found = std::lower_bound(rows.begin(), rows.end(), type,
                                        [](const HandlerRow &row, qint16 value) { return row.type < value; });
    if (found == rows.end() || found->type != type)
        return nullptr;
    return found->make(request);
}

} // namespace

RequestHandler *createPreLoginRequestHandler(const Request &request, TorvexServer *server,
                                             const QByteArray &connectionId)
{
    RequestHandler *const handler = makeFromRows(kPreLoginRows, request);
    if (handler)
        handler->init(-1, server, connectionId, QByteArray());
    return handler;
}

RequestHandler *createPostLoginRequestHandler(const Request &request, qint64 userId, const QByteArray &userSessionId,
                                              TorvexServer *server, const QByteArray &connectionId)
{
    RequestHandler *const handler = makeFromRows(kPostLoginRows, request);
    if (handler)
        handler->init(userId, server, connectionId, userSessionId);
    return handler;
}

} // namespace network_message_processor_impl
