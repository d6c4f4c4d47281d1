/*
 * Turns a request into the handler object that will answer it, using two fixed tables: one for
 * requests accepted before login and one for those of a logged-in user. Each public factory
 * searches its own table by the request's type number, has the matching row build the handler,
 * then calls init with the connection's details before handing it out. A null result passes
 * straight through both steps, so the caller gets either an initialized handler or nothing. The
 * search relies on each table being sorted, which is checked while compiling. The tables are
 * constants, so a lookup changes no shared state.
 */
#include "impl/RequestHandlerFactories.h"

#include "impl/handlers/HandshakeRequestHandler.h"
#include "impl/handlers/InitConnectionRequestHandler.h"
#include "impl/handlers/LoginRequestHandler.h"
#include "impl/handlers/PingRequestHandler.h"
#include "impl/handlers/attachment_transfer/AppendAttachmentChunkRequestHandler.h"
#include "impl/handlers/attachment_transfer/AttachmentChunkRequestHandler.h"
#include "impl/handlers/attachment_transfer/AttachmentThumbnailRequestHandler.h"
#include "impl/handlers/attachment_transfer/SetAttachmentThumbnailRequestHandler.h"
#include "impl/handlers/attachments/AttachmentFileInfoRequestHandler.h"
#include "impl/handlers/attachments/AttachmentIdToLastModifiedRequestHandler.h"
#include "impl/handlers/attachments/AttachmentPagesRequestHandler.h"
#include "impl/handlers/attachments/AttachmentSummaryChecksumsRequestHandler.h"
#include "impl/handlers/attachments/AttachmentsRequestHandler.h"
#include "impl/handlers/attachments/CreateAttachmentRequestHandler.h"
#include "impl/handlers/attachments/DeleteAttachmentRequestHandler.h"
#include "impl/handlers/attachments/MoveAttachmentToAnotherTextMessageRequestHandler.h"
#include "impl/handlers/attachments/RenameAttachmentRequestHandler.h"
#include "impl/handlers/attachments/SetAttachmentFileChecksumRequestHandler.h"
#include "impl/handlers/attachments/UpdateAttachmentStateRequestHandler.h"
#include "impl/handlers/calls/AcceptCallRequestHandler.h"
#include "impl/handlers/calls/EndCallRequestHandler.h"
#include "impl/handlers/calls/KeyFrameForScreenSharingRequiredRequestHandler.h"
#include "impl/handlers/calls/SendNudgeRequestHandler.h"
#include "impl/handlers/calls/SendScreenVideoFrameRequestHandler.h"
#include "impl/handlers/calls/SetRemoteControlEnabledRequestHandler.h"
#include "impl/handlers/calls/SetUserIntercomSummaryRequestHandler.h"
#include "impl/handlers/calls/StartCallRequestHandler.h"
#include "impl/handlers/calls/TransmitSvcVideoFrameRequestHandler.h"
#include "impl/handlers/calls/UserIntercomSummariesRequestHandler.h"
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
#include "impl/handlers/permission_settings/BasicGlobalPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/BasicPrivateRoomPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/BasicPublicRoomPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/SetBasicGlobalPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/SetBasicPrivateRoomPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/SetBasicPublicRoomPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/SetPersonalGlobalPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/SetPersonalRoomPermissionsRequestHandler.h"
#include "impl/handlers/permission_settings/SetSpecificRoomPermissionsRequestHandler.h"
#include "impl/handlers/registration/CheckEmailAddressVerificationCodeRequestHandler.h"
#include "impl/handlers/registration/IsUserNameAvailableRequestHandler.h"
#include "impl/handlers/registration/SendEmailAddressVerificationCodeRequestHandler.h"
#include "impl/handlers/registration/UserSelfRegistrationRequestHandler.h"
#include "impl/handlers/registration/UserSelfRegistrationRequirementsRequestHandler.h"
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
#include "impl/handlers/sessions/DeleteUserSessionRequestHandler.h"
#include "impl/handlers/sessions/LogoutRequestHandler.h"
#include "impl/handlers/sessions/PingScoresRequestHandler.h"
#include "impl/handlers/sessions/PingTimesRequestHandler.h"
#include "impl/handlers/sessions/PresenceStatusesRequestHandler.h"
#include "impl/handlers/sessions/RenewWebApiAccessTokenRequestHandler.h"
#include "impl/handlers/sessions/SessionSetterRequestHandler.h"
#include "impl/handlers/sessions/SetPresenceStatusRequestHandler.h"
#include "impl/handlers/sessions/UserSessionInfosRequestHandler.h"
#include "impl/handlers/text_messages/BroadcastTextMessageRequestHandler.h"
#include "impl/handlers/text_messages/CreateTextMessageRequestHandler.h"
#include "impl/handlers/text_messages/DeleteTextMessageRequestHandler.h"
#include "impl/handlers/text_messages/LatestTextMessagesInRoomRequestHandler.h"
#include "impl/handlers/text_messages/SetTextMessageTypeRequestHandler.h"
#include "impl/handlers/text_messages/SetTextMessageUserReactionRequestHandler.h"
#include "impl/handlers/text_messages/SetTextMessagesReadTimestampsRequestHandler.h"
#include "impl/handlers/text_messages/TextMessageIdToLastModifiedRequestHandler.h"
#include "impl/handlers/text_messages/TextMessagePagesRequestHandler.h"
#include "impl/handlers/text_messages/TextMessagePropertyRequestHandler.h"
#include "impl/handlers/text_messages/TextMessageSummaryChecksumsRequestHandler.h"
#include "impl/handlers/text_messages/TextMessagesInRoomRequestHandler.h"
#include "impl/handlers/text_messages/TextMessagesRequestHandler.h"
#include "impl/handlers/text_messages/UpdateTextMessageRequestHandler.h"
#include "impl/handlers/user_pictures/SetUserPictureRequestHandler.h"
#include "impl/handlers/user_pictures/UserPictureRequestHandler.h"
#include "impl/handlers/user_pictures/UserPicturesChecksumRequestHandler.h"
#include "impl/handlers/user_pictures/UserThumbnailsRequestHandler.h"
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
    // The message type as a 16-bit number, the same form makeFromRows gives the type it searches
    // for, so the two compare directly. It is the sort key of the table; make plays no part in the
    // order.
    qint16 type;
    HandlerMaker make;
};

// Builds one concrete handler behind a signature that is the same for every handler class, which
// is what lets a single table hold pointers to all of them. Handler must derive from
// RequestHandler, name its request class as Request (RequestHandlerOf supplies that alias) and
// have a constructor taking that class. Inside this function the plain name Request still means
// the general protocol class, so the two must not be confused.
template<class Handler>
RequestHandler *makeHandler(const Request &request)
{
    // The type fixes the class of every message read from the wire; a request built otherwise is refused.
    const auto *const typedRequest = dynamic_cast<const typename Handler::Request *>(&request);
    // The handler is allocated here and leaves as a raw pointer, so from this point it belongs to
    // whoever receives it. It has not been through init yet; the factories do that. A handler
    // built on RequestHandlerOf copies the request, so it does not depend on the caller's request
    // object staying alive.
    return typedRequest ? new Handler(*typedRequest) : nullptr;
}

// Makes a table row from a handler class and a message type. The two are paired by hand and the
// compiler does not compare them: if a row names a handler for a different request class, it still
// compiles, but the cast in makeHandler gives null for requests of that type. When adding a row,
// check that the handler's Request is the class sent under that type.
template<class Handler>
constexpr HandlerRow row(NetworkMessageType::Value type)
{
    // The cast is explicit because a function parameter is not a constant expression, even in a
    // constexpr function, and braces reject an implicit conversion that might narrow. Taking the
    // address of makeHandler instantiates it for this handler, so a handler without a fitting
    // constructor or Request alias fails to compile at its row.
    return {qint16(type), &makeHandler<Handler>};
}

// Requests that can be answered while no user is known yet. Being listed here is what opens a type
// to a client that has not logged in, so a new row needs a handler that can work with user id -1
// and an empty session id. No type is named in both tables; PingRequest, for example, is found
// here and gives null from the post-login factory. to_array works out the length, so adding a row
// needs no count to be updated.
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

// Requests that need a logged-in user. Rows follow the numeric value of the type, not its name or
// topic, which is why neighbours are often unrelated; put a new row where its number falls, or the
// static_assert below stops the build. Some handler classes, such as SetIssueTypeRequestHandler
// and ServerSslOptionsRequestHandler, have no header of their own name among the includes and come
// in through another one, so look there before adding an include.
constexpr auto kPostLoginRows = std::to_array<HandlerRow>({
    row<SetUserSessionSettingsRequestHandler>(NetworkMessageType::SetUserSessionSettingsRequest),
    row<PresenceStatusesRequestHandler>(NetworkMessageType::PresenceStatusesRequest),
    row<UserPicturesChecksumRequestHandler>(NetworkMessageType::UserPicturesChecksumRequest),
    row<UserPictureRequestHandler>(NetworkMessageType::UserPictureRequest),
    row<AppendAttachmentChunkRequestHandler>(NetworkMessageType::AppendAttachmentChunkRequest),
    row<AttachmentChunkRequestHandler>(NetworkMessageType::AttachmentChunkRequest),
    row<TextMessageSummaryChecksumsRequestHandler>(NetworkMessageType::TextMessageSummaryChecksumsRequest),
    row<TextMessagePagesRequestHandler>(NetworkMessageType::TextMessagePagesRequest),
    row<TextMessageIdToLastModifiedRequestHandler>(NetworkMessageType::TextMessageIdToLastModifiedRequest),
    row<AttachmentSummaryChecksumsRequestHandler>(NetworkMessageType::AttachmentSummaryChecksumsRequest),
    row<AttachmentPagesRequestHandler>(NetworkMessageType::AttachmentPagesRequest),
    row<AttachmentIdToLastModifiedRequestHandler>(NetworkMessageType::AttachmentIdToLastModifiedRequest),
    row<UpdateAttachmentStateRequestHandler>(NetworkMessageType::UpdateAttachmentStateRequest),
    row<AttachmentFileInfoRequestHandler>(NetworkMessageType::AttachmentFileInfoRequest),
    row<CreateUserRequestHandler>(NetworkMessageType::CreateUserRequest),
    row<UsersToRoomsChartRequestHandler>(NetworkMessageType::UsersToRoomsChartRequest),
    row<RoomsByRoomIdsRequestHandler>(NetworkMessageType::RoomsByRoomIdsRequest),
    row<UsersByUserIdsRequestHandler>(NetworkMessageType::UsersByUserIdsRequest),
    row<SetUserNameRequestHandler>(NetworkMessageType::SetUserNameRequest),
    row<SetUserPasswordRequestHandler>(NetworkMessageType::SetUserPasswordRequest),
    row<AttachmentThumbnailRequestHandler>(NetworkMessageType::AttachmentThumbnailRequest),
    row<CreateAttachmentRequestHandler>(NetworkMessageType::CreateAttachmentRequest),
    row<AttachmentsRequestHandler>(NetworkMessageType::AttachmentsRequest),
    row<TextMessagesRequestHandler>(NetworkMessageType::TextMessagesRequest),
    row<SetAttachmentThumbnailRequestHandler>(NetworkMessageType::SetAttachmentThumbnailRequest),
    row<ServerHealthRequestHandler>(NetworkMessageType::ServerHealthRequest),
    row<UserIntercomSummariesRequestHandler>(NetworkMessageType::UserIntercomSummariesRequest),
    row<PingScoresRequestHandler>(NetworkMessageType::PingScoresRequest),
    row<PingTimesRequestHandler>(NetworkMessageType::PingTimesRequest),
    row<SimulateServerCrashRequestHandler>(NetworkMessageType::SimulateServerCrashRequest),
    row<LogoutRequestHandler>(NetworkMessageType::LogoutRequest),
    row<TransmitSvcVideoFrameRequestHandler>(NetworkMessageType::TransmitSvcVideoFrameRequest),
    row<LatestTextMessagesInRoomRequestHandler>(NetworkMessageType::LatestTextMessagesInRoomRequest),
    row<SetUserProfileFieldsRequestHandler>(NetworkMessageType::SetUserProfileFieldsRequest),
    row<SetUserAdminRoleRequestHandler>(NetworkMessageType::SetUserAdminRoleRequest),
    row<SetUserPictureRequestHandler>(NetworkMessageType::SetUserPictureRequest),
    row<SetUserStatusRequestHandler>(NetworkMessageType::SetUserStatusRequest),
    row<CreatePublicRoomRequestHandler>(NetworkMessageType::CreatePublicRoomRequest),
    row<DeleteRoomRequestHandler>(NetworkMessageType::DeleteRoomRequest),
    row<RenamePublicRoomRequestHandler>(NetworkMessageType::RenamePublicRoomRequest),
    row<CreatePrivateRoomRequestHandler>(NetworkMessageType::CreatePrivateRoomRequest),
    row<SetRoomArchivedRequestHandler>(NetworkMessageType::SetRoomArchivedRequest),
    row<RenameAttachmentRequestHandler>(NetworkMessageType::RenameAttachmentRequest),
    row<DeleteAttachmentRequestHandler>(NetworkMessageType::DeleteAttachmentRequest),
    row<SetPublicRoomModeratorRequestHandler>(NetworkMessageType::SetPublicRoomModeratorRequest),
    row<CreateTextMessageRequestHandler>(NetworkMessageType::CreateTextMessageRequest),
    row<UpdateTextMessageRequestHandler>(NetworkMessageType::UpdateTextMessageRequest),
    row<DeleteTextMessageRequestHandler>(NetworkMessageType::DeleteTextMessageRequest),
    row<SearchUserRequestHandler>(NetworkMessageType::SearchUserRequest),
    row<UserThumbnailsRequestHandler>(NetworkMessageType::UserThumbnailsRequest),
    row<SetRoomPinnedRequestHandler>(NetworkMessageType::SetRoomPinnedRequest),
    row<StartCallRequestHandler>(NetworkMessageType::StartCallRequest),
    row<EndCallRequestHandler>(NetworkMessageType::EndCallRequest),
    row<AcceptCallRequestHandler>(NetworkMessageType::AcceptCallRequest),
    row<SetVoIPDeviceTokenRequestHandler>(NetworkMessageType::SetVoIPDeviceTokenRequest),
    row<AddUserToPublicRoomRequestHandler>(NetworkMessageType::AddUserToPublicRoomRequest),
    row<RemoveUserFromPublicRoomRequestHandler>(NetworkMessageType::RemoveUserFromPublicRoomRequest),
    row<SendNudgeRequestHandler>(NetworkMessageType::SendNudgeRequest),
    row<SetTextMessagesReadTimestampsRequestHandler>(NetworkMessageType::SetTextMessagesReadTimestampsRequest),
    row<SetPushNotificationEncryptionKeyRequestHandler>(NetworkMessageType::SetPushNotificationEncryptionKeyRequest),
    row<BasicGlobalPermissionsRequestHandler>(NetworkMessageType::BasicGlobalPermissionsRequest),
    row<SetBasicGlobalPermissionsRequestHandler>(NetworkMessageType::SetBasicGlobalPermissionsRequest),
    row<SetRoomNotificationsMutedRequestHandler>(NetworkMessageType::SetRoomNotificationsMutedRequest),
    row<RenewWebApiAccessTokenRequestHandler>(NetworkMessageType::RenewWebApiAccessTokenRequest),
    row<SendScreenVideoFrameRequestHandler>(NetworkMessageType::SendScreenVideoFrameRequest),
    row<ServerCrashReportsRequestHandler>(NetworkMessageType::ServerCrashReportsRequest),
    row<DeleteServerCrashReportsRequestHandler>(NetworkMessageType::DeleteServerCrashReportsRequest),
    row<SetRemoteControlEnabledRequestHandler>(NetworkMessageType::SetRemoteControlEnabledRequest),
    row<SetIssueAssigneesRequestHandler>(NetworkMessageType::SetIssueAssigneesRequest),
    row<SetAttachmentFileChecksumRequestHandler>(NetworkMessageType::SetAttachmentFileChecksumRequest),
    row<SetIdleStateRequestHandler>(NetworkMessageType::SetIdleStateRequest),
    row<SetPresenceStatusRequestHandler>(NetworkMessageType::SetPresenceStatusRequest),
    row<SetUserIntercomSummaryRequestHandler>(NetworkMessageType::SetUserIntercomSummaryRequest),
    row<SetTextMessageUserReactionRequestHandler>(NetworkMessageType::SetTextMessageUserReactionRequest),
    row<SetTextMessageTypeRequestHandler>(NetworkMessageType::SetTextMessageTypeRequest),
    row<SetTextMessagePriorityRequestHandler>(NetworkMessageType::SetTextMessagePriorityRequest),
    row<SetIssueTypeRequestHandler>(NetworkMessageType::SetIssueTypeRequest),
    row<SetIssueStatusRequestHandler>(NetworkMessageType::SetIssueStatusRequest),
    row<SetMeetingDateTimeDurationRequestHandler>(NetworkMessageType::SetMeetingDateTimeDurationRequest),
    row<UserSessionInfosRequestHandler>(NetworkMessageType::UserSessionInfosRequest),
    row<DeleteUserSessionRequestHandler>(NetworkMessageType::DeleteUserSessionRequest),
    row<BasicPublicRoomPermissionsRequestHandler>(NetworkMessageType::BasicPublicRoomPermissionsRequest),
    row<SetBasicPublicRoomPermissionsRequestHandler>(NetworkMessageType::SetBasicPublicRoomPermissionsRequest),
    row<SetSpecificRoomPermissionsRequestHandler>(NetworkMessageType::SetSpecificRoomPermissionsRequest),
    row<SetPersonalGlobalPermissionsRequestHandler>(NetworkMessageType::SetPersonalGlobalPermissionsRequest),
    row<SetPersonalRoomPermissionsRequestHandler>(NetworkMessageType::SetPersonalRoomPermissionsRequest),
    row<ForceUserToChangeItsPasswordRequestHandler>(NetworkMessageType::ForceUserToChangeItsPasswordRequest),
    row<BasicPrivateRoomPermissionsRequestHandler>(NetworkMessageType::BasicPrivateRoomPermissionsRequest),
    row<SetBasicPrivateRoomPermissionsRequestHandler>(NetworkMessageType::SetBasicPrivateRoomPermissionsRequest),
    row<KeyFrameForScreenSharingRequiredRequestHandler>(NetworkMessageType::KeyFrameForScreenSharingRequiredRequest),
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
    row<BroadcastTextMessageRequestHandler>(NetworkMessageType::BroadcastTextMessageRequest),
    row<ClearChatHistoryRequestHandler>(NetworkMessageType::ClearChatHistoryRequest),
    row<ImportUsersRequestHandler>(NetworkMessageType::ImportUsersRequest),
    row<SetAutoAddNewUsersToRoomRequestHandler>(NetworkMessageType::SetAutoAddNewUsersToRoomRequest),
    row<SetCanUsersSelfAddToRoomRequestHandler>(NetworkMessageType::SetCanUsersSelfAddToRoomRequest),
    row<SetCanUsersSelfRemoveFromRoomRequestHandler>(NetworkMessageType::SetCanUsersSelfRemoveFromRoomRequest),
    row<ClonePublicRoomRequestHandler>(NetworkMessageType::ClonePublicRoomRequest),
    row<AddUserToPublicRoomsRequestHandler>(NetworkMessageType::AddUserToPublicRoomsRequest),
    row<MoveAttachmentToAnotherTextMessageRequestHandler>(
        NetworkMessageType::MoveAttachmentToAnotherTextMessageRequest),
    row<TextMessagesInRoomRequestHandler>(NetworkMessageType::TextMessagesInRoomRequest),
});

// A template over the size because the two tables have different lengths and are therefore
// different array types. It is constexpr so that the check can run while compiling and cost
// nothing at run time.
template<std::size_t size>
constexpr bool isAscending(const std::array<HandlerRow, size> &rows)
{
    // Compares by the same rule as the search in makeFromRows, and the two must stay alike, since
    // a table sorted by another rule could hide rows from the search. Types 3, 7, 9 pass and 3, 9,
    // 7 fail. Equal neighbours such as 3, 7, 7 also pass, because neither is less than the other;
    // the search would then use the first of them.
    return std::is_sorted(rows.begin(), rows.end(),
                          [](const HandlerRow &left, const HandlerRow &right) { return left.type < right.type; });
}
// Without this order the binary search could miss a row that is present, and a supported request
// would be treated as having no handler. Checking here turns a misplaced row into a build error.
// It covers the order only, not whether each type is paired with the right handler.
static_assert(isAscending(kPreLoginRows) && isAscending(kPostLoginRows));

// The lookup shared by both factories; a span lets it take either table whatever its length. It
// gives null in two cases: the table has no row for the type, or the row's maker finds that the
// request object is not of the class it expects. A handler returned from here is built but not
// initialized, so a caller must run init before passing it on.
RequestHandler *makeFromRows(std::span<const HandlerRow> rows, const Request &request)
{
    // The search goes by the type the request reports, not by its C++ class; the class is checked
    // afterwards, in makeHandler. It is converted to 16 bits once here, to match the key stored in
    // the rows.
    const qint16 type = request.type().value();
    // Finds the first row whose type is not less than the one sought. The comparison takes a row
    // on the left and a bare number on the right, as lower_bound calls it, so no dummy row has to
    // be built for the search. A table of 100 rows needs about seven comparisons.
    const auto found = std::lower_bound(rows.begin(), rows.end(), type,
                                        [](const HandlerRow &row, qint16 value) { return row.type < value; });
    // lower_bound gives a position even when the type is absent, so the match must be confirmed.
    // With rows 3, 7, 9, seeking 7 stops at 7 and matches; seeking 8 stops at 9, which differs, so
    // the result is null; seeking 10 reaches the end. The end test has to come first, because the
    // end position holds no row to read.
    if (found == rows.end() || found->type != type)
        return nullptr;
    // Calls the makeHandler instance stored in the row. The result can still be null when the
    // object's class does not fit, so finding a row does not by itself mean there is a handler.
    return found->make(request);
}

} // namespace

// Looks only in the pre-login table, so a type that needs a login gets null and no handler object
// is created for it. The server and connection id are passed on to the handler's init unchanged.
RequestHandler *createPreLoginRequestHandler(const Request &request, TorvexServer *server,
                                             const QByteArray &connectionId)
{
    // The handler's constructor runs inside this call and receives nothing but the request.
    // Whatever it needs from the user, server or connection is available only after the init
    // below, so constructors must not rely on those.
    RequestHandler *const handler = makeFromRows(kPreLoginRows, request);
    // Null covers both an unlisted type and a request of the wrong class, and init must be skipped
    // for either. The -1 and the empty array fill the places of the user id and session id, which
    // do not exist at this stage.
    if (handler)
        handler->init(-1, server, connectionId, QByteArray());
    // The caller receives the only pointer this function holds; it neither keeps nor deletes the
    // handler. The caller must test for null before using it.
    return handler;
}

// The counterpart for a connection whose user is known, searching only the post-login table.
// Permission is not decided here: a non-null result means that the type has a handler, not that
// this user may perform the operation. The user id and session id are handed on as given, so the
// caller must already have established them.
RequestHandler *createPostLoginRequestHandler(const Request &request, qint64 userId, const QByteArray &userSessionId,
                                              TorvexServer *server, const QByteArray &connectionId)
{
    // Choosing this table is what keeps the two stages apart: a LoginRequest arriving here finds
    // no row and yields null, although the pre-login factory would build a handler for it.
    RequestHandler *const handler = makeFromRows(kPostLoginRows, request);
    // init takes its arguments in another order than this function: user id, server, connection
    // id, then session id. The last two are both QByteArray, so swapping them would still compile
    // and would give the handler the wrong identifiers.
    if (handler)
        handler->init(userId, server, connectionId, userSessionId);
    // Null does not tell the caller whether the type was missing from the table or the request
    // object had the wrong class. Otherwise the handler is initialized and ownership passes to the
    // caller, as with the pre-login factory.
    return handler;
}

} // namespace network_message_processor_impl
