#include "impl/RequestHandlerFactories.h"

#include "impl/handlers/HandshakeRequestHandler.h"
#include "impl/handlers/InitConnectionRequestHandler.h"
#include "impl/handlers/LoginRequestHandler.h"
#include "impl/handlers/PingRequestHandler.h"
#include "impl/handlers/sessions/DeleteUserSessionRequestHandler.h"
#include "impl/handlers/sessions/LogoutRequestHandler.h"
#include "impl/handlers/sessions/PingScoresRequestHandler.h"
#include "impl/handlers/sessions/PingTimesRequestHandler.h"
#include "impl/handlers/sessions/PresenceStatusesRequestHandler.h"
#include "impl/handlers/sessions/RenewWebApiAccessTokenRequestHandler.h"
#include "impl/handlers/sessions/SessionSetterRequestHandler.h"
#include "impl/handlers/sessions/SetPresenceStatusRequestHandler.h"
#include "impl/handlers/sessions/UserSessionInfosRequestHandler.h"
#include "impl/handlers/user_search/SearchUserRequestHandler.h"
#include "impl/handlers/user_search/UsersByUserIdsRequestHandler.h"
#include "impl/handlers/users/CreateUserRequestHandler.h"
#include "impl/handlers/users/ForceUserToChangeItsPasswordRequestHandler.h"
#include "impl/handlers/users/ImportUsersRequestHandler.h"
#include "impl/handlers/users/SetUserAdminRoleRequestHandler.h"
#include "impl/handlers/users/SetUserNameRequestHandler.h"
#include "impl/handlers/users/SetUserPasswordRequestHandler.h"
#include "impl/handlers/users/SetUserProfileFieldsRequestHandler.h"
#include "impl/handlers/users/SetUserStatusRequestHandler.h"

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
    row<SetUserSessionSettingsRequestHandler>(NetworkMessageType::SetUserSessionSettingsRequest),
    row<PresenceStatusesRequestHandler>(NetworkMessageType::PresenceStatusesRequest),
    row<CreateUserRequestHandler>(NetworkMessageType::CreateUserRequest),
    row<UsersByUserIdsRequestHandler>(NetworkMessageType::UsersByUserIdsRequest),
    row<SetUserNameRequestHandler>(NetworkMessageType::SetUserNameRequest),
    row<SetUserPasswordRequestHandler>(NetworkMessageType::SetUserPasswordRequest),
    row<PingScoresRequestHandler>(NetworkMessageType::PingScoresRequest),
    row<PingTimesRequestHandler>(NetworkMessageType::PingTimesRequest),
    row<LogoutRequestHandler>(NetworkMessageType::LogoutRequest),
    row<SetUserProfileFieldsRequestHandler>(NetworkMessageType::SetUserProfileFieldsRequest),
    row<SetUserAdminRoleRequestHandler>(NetworkMessageType::SetUserAdminRoleRequest),
    row<SetUserStatusRequestHandler>(NetworkMessageType::SetUserStatusRequest),
    row<SearchUserRequestHandler>(NetworkMessageType::SearchUserRequest),
    row<SetVoIPDeviceTokenRequestHandler>(NetworkMessageType::SetVoIPDeviceTokenRequest),
    row<SetPushNotificationEncryptionKeyRequestHandler>(NetworkMessageType::SetPushNotificationEncryptionKeyRequest),
    row<RenewWebApiAccessTokenRequestHandler>(NetworkMessageType::RenewWebApiAccessTokenRequest),
    row<SetIdleStateRequestHandler>(NetworkMessageType::SetIdleStateRequest),
    row<SetPresenceStatusRequestHandler>(NetworkMessageType::SetPresenceStatusRequest),
    row<UserSessionInfosRequestHandler>(NetworkMessageType::UserSessionInfosRequest),
    row<DeleteUserSessionRequestHandler>(NetworkMessageType::DeleteUserSessionRequest),
    row<ForceUserToChangeItsPasswordRequestHandler>(NetworkMessageType::ForceUserToChangeItsPasswordRequest),
    row<ImportUsersRequestHandler>(NetworkMessageType::ImportUsersRequest),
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
