#include "impl/RequestHandlerFactories.h"

#include "impl/handlers/HandshakeRequestHandler.h"
#include "impl/handlers/InitConnectionRequestHandler.h"
#include "impl/handlers/LoginRequestHandler.h"
#include "impl/handlers/PingRequestHandler.h"
#include "impl/handlers/diagnostics/DeleteServerCrashReportsRequestHandler.h"
#include "impl/handlers/diagnostics/SendTestEmailRequestHandler.h"
#include "impl/handlers/diagnostics/ServerCrashReportsRequestHandler.h"
#include "impl/handlers/diagnostics/ServerHealthRequestHandler.h"
#include "impl/handlers/diagnostics/SimulateServerCrashRequestHandler.h"
#include "impl/handlers/diagnostics/TestPushNotificationRequestHandler.h"
#include "impl/handlers/options/OptionsRequestHandlers.h"
#include "impl/handlers/options/SetDirectoryServerOptionsRequestHandler.h"
#include "impl/handlers/options/SetServerSslOptionsRequestHandler.h"
#include "impl/handlers/options/SetSmtpServerOptionsRequestHandler.h"
#include "impl/handlers/registration/CheckEmailAddressVerificationCodeRequestHandler.h"
#include "impl/handlers/registration/IsUserNameAvailableRequestHandler.h"
#include "impl/handlers/registration/SendEmailAddressVerificationCodeRequestHandler.h"
#include "impl/handlers/registration/UserSelfRegistrationRequestHandler.h"
#include "impl/handlers/registration/UserSelfRegistrationRequirementsRequestHandler.h"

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
    row<IsUserNameAvailableRequestHandler>(NetworkMessageType::IsUserNameAvailableRequest),
    row<UserSelfRegistrationRequirementsRequestHandler>(NetworkMessageType::UserSelfRegistrationRequirementsRequest),
    row<UserSelfRegistrationRequestHandler>(NetworkMessageType::UserSelfRegistrationRequest),
    row<SendEmailAddressVerificationCodeRequestHandler>(NetworkMessageType::SendEmailAddressVerificationCodeRequest),
    row<CheckEmailAddressVerificationCodeRequestHandler>(NetworkMessageType::CheckEmailAddressVerificationCodeRequest),
});

constexpr auto kPostLoginRows = std::to_array<HandlerRow>({
    row<ServerHealthRequestHandler>(NetworkMessageType::ServerHealthRequest),
    row<SimulateServerCrashRequestHandler>(NetworkMessageType::SimulateServerCrashRequest),
    row<ServerCrashReportsRequestHandler>(NetworkMessageType::ServerCrashReportsRequest),
    row<DeleteServerCrashReportsRequestHandler>(NetworkMessageType::DeleteServerCrashReportsRequest),
    row<DirectoryServerOptionsRequestHandler>(NetworkMessageType::DirectoryServerOptionsRequest),
    row<SetDirectoryServerOptionsRequestHandler>(NetworkMessageType::SetDirectoryServerOptionsRequest),
    row<ServerSslOptionsRequestHandler>(NetworkMessageType::ServerSslOptionsRequest),
    row<SetServerSslOptionsRequestHandler>(NetworkMessageType::SetServerSslOptionsRequest),
    row<PushNotificationOptionsRequestHandler>(NetworkMessageType::PushNotificationOptionsRequest),
    row<SetPushNotificationOptionsRequestHandler>(NetworkMessageType::SetPushNotificationOptionsRequest),
    row<TestPushNotificationRequestHandler>(NetworkMessageType::TestPushNotificationRequest),
    row<SmtpServerOptionsRequestHandler>(NetworkMessageType::SmtpServerOptionsRequest),
    row<SetSmtpServerOptionsRequestHandler>(NetworkMessageType::SetSmtpServerOptionsRequest),
    row<SendTestEmailRequestHandler>(NetworkMessageType::SendTestEmailRequest),
    row<UserSelfRegistrationOptionsRequestHandler>(NetworkMessageType::UserSelfRegistrationOptionsRequest),
    row<SetUserSelfRegistrationOptionsRequestHandler>(NetworkMessageType::SetUserSelfRegistrationOptionsRequest),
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
