#include "impl/RequestHandlerFactories.h"

#include "impl/handlers/HandshakeRequestHandler.h"
#include "impl/handlers/InitConnectionRequestHandler.h"
#include "impl/handlers/LoginRequestHandler.h"
#include "impl/handlers/PingRequestHandler.h"
#include "impl/handlers/permission_settings/BasicGlobalPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/BasicPrivateRoomPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/BasicPublicRoomPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/SetBasicGlobalPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/SetBasicPrivateRoomPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/SetBasicPublicRoomPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/SetPersonalGlobalPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/SetPersonalRoomPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/SetSpecificRoomPermissionsRequestHandler.h"
#include "impl/handlers/rooms/AddUserToPublicRoomRequestHandler.h"
#include "impl/handlers/rooms/AddUserToPublicRoomsRequestHandler.h"
#include "impl/handlers/rooms/ClearChatHistoryRequestHandler.h"
#include "impl/handlers/rooms/ClonePublicRoomRequestHandler.h"
#include "impl/handlers/rooms/CreatePrivateRoomRequestHandler.h"
#include "impl/handlers/rooms/CreatePublicRoomRequestHandler.h"
#include "impl/handlers/rooms/DeleteRoomRequestHandler.h"
#include "impl/handlers/rooms/RemoveUserFromPublicRoomRequestHandler.h"
#include "impl/handlers/rooms/RenamePublicRoomRequestHandler.h"
#include "impl/handlers/rooms/RoomsByRoomIdsRequestHandler.h"
#include "impl/handlers/rooms/SetAutoAddNewUsersToRoomRequestHandler.h"
#include "impl/handlers/rooms/SetCanUsersSelfAddToRoomRequestHandler.h"
#include "impl/handlers/rooms/SetCanUsersSelfRemoveFromRoomRequestHandler.h"
#include "impl/handlers/rooms/SetPublicRoomModeratorRequestHandler.h"
#include "impl/handlers/rooms/SetRoomArchivedRequestHandler.h"
#include "impl/handlers/rooms/SetRoomNotificationsMutedRequestHandler.h"
#include "impl/handlers/rooms/SetRoomPinnedRequestHandler.h"
#include "impl/handlers/rooms/UsersToRoomsChartRequestHandler.h"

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
    row<UsersToRoomsChartRequestHandler>(NetworkMessageType::UsersToRoomsChartRequest),
    row<RoomsByRoomIdsRequestHandler>(NetworkMessageType::RoomsByRoomIdsRequest),
    row<CreatePublicRoomRequestHandler>(NetworkMessageType::CreatePublicRoomRequest),
    row<DeleteRoomRequestHandler>(NetworkMessageType::DeleteRoomRequest),
    row<RenamePublicRoomRequestHandler>(NetworkMessageType::RenamePublicRoomRequest),
    row<CreatePrivateRoomRequestHandler>(NetworkMessageType::CreatePrivateRoomRequest),
    row<SetRoomArchivedRequestHandler>(NetworkMessageType::SetRoomArchivedRequest),
    row<SetPublicRoomModeratorRequestHandler>(NetworkMessageType::SetPublicRoomModeratorRequest),
    row<SetRoomPinnedRequestHandler>(NetworkMessageType::SetRoomPinnedRequest),
    row<AddUserToPublicRoomRequestHandler>(NetworkMessageType::AddUserToPublicRoomRequest),
    row<RemoveUserFromPublicRoomRequestHandler>(NetworkMessageType::RemoveUserFromPublicRoomRequest),
    row<BasicGlobalPermissionsRequestHandler>(NetworkMessageType::BasicGlobalPermissionsRequest),
    row<SetBasicGlobalPermissionsRequestHandler>(NetworkMessageType::SetBasicGlobalPermissionsRequest),
    row<SetRoomNotificationsMutedRequestHandler>(NetworkMessageType::SetRoomNotificationsMutedRequest),
    row<BasicPublicRoomPermissionsRequestHandler>(NetworkMessageType::BasicPublicRoomPermissionsRequest),
    row<SetBasicPublicRoomPermissionsRequestHandler>(NetworkMessageType::SetBasicPublicRoomPermissionsRequest),
    row<SetSpecificRoomPermissionsRequestHandler>(NetworkMessageType::SetSpecificRoomPermissionsRequest),
    row<SetPersonalGlobalPermissionsRequestHandler>(NetworkMessageType::SetPersonalGlobalPermissionsRequest),
    row<SetPersonalRoomPermissionsRequestHandler>(NetworkMessageType::SetPersonalRoomPermissionsRequest),
    row<BasicPrivateRoomPermissionsRequestHandler>(NetworkMessageType::BasicPrivateRoomPermissionsRequest),
    row<SetBasicPrivateRoomPermissionsRequestHandler>(NetworkMessageType::SetBasicPrivateRoomPermissionsRequest),
    row<ClearChatHistoryRequestHandler>(NetworkMessageType::ClearChatHistoryRequest),
    row<SetAutoAddNewUsersToRoomRequestHandler>(NetworkMessageType::SetAutoAddNewUsersToRoomRequest),
    row<SetCanUsersSelfAddToRoomRequestHandler>(NetworkMessageType::SetCanUsersSelfAddToRoomRequest),
    row<SetCanUsersSelfRemoveFromRoomRequestHandler>(NetworkMessageType::SetCanUsersSelfRemoveFromRoomRequest),
    row<ClonePublicRoomRequestHandler>(NetworkMessageType::ClonePublicRoomRequest),
    row<AddUserToPublicRoomsRequestHandler>(NetworkMessageType::AddUserToPublicRoomsRequest),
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
