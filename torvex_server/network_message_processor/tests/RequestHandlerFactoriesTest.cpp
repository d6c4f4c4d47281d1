/*
 * Checks which request types each of the two handler factories answers, one for connections before
 * login and one for logged-in sessions. A table pairs a maker of a default-constructed request
 * with the expected result of both factories, and the parameterized test runs once per row. The
 * handlers are only created and never run, so no server is needed.
 */
#include "impl/RequestHandlerFactories.h"

#include "RequestHandler.h"
#include "RowName.h"
#include "messages/attachment_chunks/AttachmentChunkRequest.h"
#include "messages/connection/HandshakeRequest.h"
#include "messages/connection/InitConnectionRequest.h"
#include "messages/connection/LoginRequest.h"
#include "messages/connection/LogoutRequest.h"
#include "messages/connection/PingRequest.h"
#include "messages/diagnostics/ServerHealthRequest.h"
#include "messages/invites/AcceptInviteRequest.h"
#include "messages/invites/DeclineInviteRequest.h"
#include "messages/invites/SendInviteRequest.h"
#include "messages/options/SetServerSslOptionsRequest.h"
#include "messages/options/SetUserSelfRegistrationOptionsRequest.h"
#include "messages/permissions/SetBasicPrivateRoomPermissionsRequest.h"
#include "messages/presence/PresenceStatusesRequest.h"
#include "messages/registration/IsUserNameAvailableRequest.h"
#include "messages/rooms/AddUserToPublicRoomsRequest.h"
#include "messages/rooms/SetRoomPinnedRequest.h"
#include "messages/sync/TextMessageSummaryChecksumsRequest.h"
#include "messages/sync/TextMessagesInRoomRequest.h"
#include "messages/sync/UserThumbnailsRequest.h"
#include "messages/sync/UsersToRoomsChartRequest.h"
#include "messages/text_message_properties/SetTextMessageUserReactionRequest.h"
#include "messages/text_messages/BroadcastTextMessageRequest.h"
#include "messages/text_messages/CreateAttachmentRequest.h"
#include "messages/text_messages/CreateTextMessageRequest.h"

#include <gtest/gtest.h>

#include <memory>

using client_server_protocol::Request;
using network_message_processor_impl::createPostLoginRequestHandler;
using network_message_processor_impl::createPreLoginRequestHandler;

namespace {

// One row of the table. Both flags may be false, as for the invite requests, for which neither
// factory gives a handler; no row has both set.
struct FactoryCase
{
    // GoogleTest wants the names of parameterized cases to be unique and made of letters, digits
    // and underscores, which holds for the names in the table.
    const char *name;
    // A function rather than a finished request, because GoogleTest copies the rows and a
    // std::unique_ptr member would make them uncopyable. Each test run thus gets a fresh request.
    std::unique_ptr<Request> (*request)();
    bool hasPreLoginHandler;
    bool hasPostLoginHandler;
};

// Default-constructs the request and returns it as its base class, which gives the makers of all
// types the one signature that the table needs. The content does not matter here, only the type.
template<class T>
std::unique_ptr<Request> nullRequest()
{
    return std::make_unique<T>();
}

// Every landed handler and the types around them: each factory answers its own rows only.
const FactoryCase kFactoryCases[] = {
    {"Handshake", &nullRequest<client_server_protocol::HandshakeRequest>, true, false},
    {"Ping", &nullRequest<client_server_protocol::PingRequest>, true, false},
    {"InitConnection", &nullRequest<client_server_protocol::InitConnectionRequest>, true, false},
    {"Login", &nullRequest<client_server_protocol::LoginRequest>, true, false},
    {"IsUserNameAvailable", &nullRequest<client_server_protocol::IsUserNameAvailableRequest>, true, false},
    {"PresenceStatuses", &nullRequest<client_server_protocol::PresenceStatusesRequest>, false, true},
    {"Logout", &nullRequest<client_server_protocol::LogoutRequest>, false, true},
    {"UsersToRoomsChart", &nullRequest<client_server_protocol::UsersToRoomsChartRequest>, false, true},
    {"SetRoomPinned", &nullRequest<client_server_protocol::SetRoomPinnedRequest>, false, true},
    {"SetBasicPrivateRoomPermissions", &nullRequest<client_server_protocol::SetBasicPrivateRoomPermissionsRequest>,
     false, true},
    {"AddUserToPublicRooms", &nullRequest<client_server_protocol::AddUserToPublicRoomsRequest>, false, true},
    {"SendInvite", &nullRequest<client_server_protocol::SendInviteRequest>, false, false},
    {"AcceptInvite", &nullRequest<client_server_protocol::AcceptInviteRequest>, false, false},
    {"DeclineInvite", &nullRequest<client_server_protocol::DeclineInviteRequest>, false, false},
    {"CreateAttachment", &nullRequest<client_server_protocol::CreateAttachmentRequest>, false, true},
    {"AttachmentChunk", &nullRequest<client_server_protocol::AttachmentChunkRequest>, false, true},
    {"UserThumbnails", &nullRequest<client_server_protocol::UserThumbnailsRequest>, false, true},
    {"ServerHealth", &nullRequest<client_server_protocol::ServerHealthRequest>, false, true},
    {"SetServerSslOptions", &nullRequest<client_server_protocol::SetServerSslOptionsRequest>, false, true},
    {"SetUserSelfRegistrationOptions",
     &nullRequest<client_server_protocol::SetUserSelfRegistrationOptionsRequest>, false, true},
    {"TextMessageSummaryChecksums", &nullRequest<client_server_protocol::TextMessageSummaryChecksumsRequest>, false,
     true},
    {"CreateTextMessage", &nullRequest<client_server_protocol::CreateTextMessageRequest>, false, true},
    {"SetTextMessageUserReaction", &nullRequest<client_server_protocol::SetTextMessageUserReactionRequest>, false,
     true},
    {"BroadcastTextMessage", &nullRequest<client_server_protocol::BroadcastTextMessageRequest>, false, true},
    {"TextMessagesInRoom", &nullRequest<client_server_protocol::TextMessagesInRoomRequest>, false, true},
};

// Adds nothing to its base; it gives the suite its name and ties it to FactoryCase.
class RequestHandlerFactoriesTest : public testing::TestWithParam<FactoryCase>
{
};

} // namespace

TEST_P(RequestHandlerFactoriesTest, EachFactoryAnswersItsOwnTypesOnly)
{
    const FactoryCase &row = GetParam();
    const std::unique_ptr<Request> request = row.request();

    // The unique_ptr owns the handler, or is empty when the factory has none for the type.
    // Declared after the request, both handlers are destroyed before it.
    const std::unique_ptr<RequestHandler> preLogin(createPreLoginRequestHandler(*request, nullptr, "connection"));
    const std::unique_ptr<RequestHandler> postLogin(
        createPostLoginRequestHandler(*request, 8, "session", nullptr, "connection"));

    // The flags are compared in both directions, so a handler that turns up in the wrong factory
    // fails just like a missing one. For Ping the first has to exist and the second must be empty;
    // for SendInvite both must be empty.
    EXPECT_EQ(bool(preLogin), row.hasPreLoginHandler);
    EXPECT_EQ(bool(postLogin), row.hasPostLoginHandler);
    // Rows without a handler before login leave the pointer empty, so it may be used only inside
    // this branch.
    if (preLogin) {
        // Before login there is no user and no session: the id is -1 and the session id empty,
        // while the connection id is the one passed in.
        EXPECT_EQ(preLogin->userId(), -1);
        EXPECT_EQ(preLogin->connectionId(), QByteArray("connection"));
        EXPECT_TRUE(preLogin->userSessionId().isEmpty());
    }
}

// Each row becomes a test of its own, so a new request type needs only a new line in the table.
INSTANTIATE_TEST_SUITE_P(Cases, RequestHandlerFactoriesTest, testing::ValuesIn(kFactoryCases),
                         rowName<FactoryCase>);
