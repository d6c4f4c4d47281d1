/*
 * Builds the answer to a request that ends in an error, and holds the request id and error that
 * responses share. create goes in two steps: a switch turns the request type into a response type,
 * then the protocol registry supplies the class that is built with the id and the error. Derived
 * classes start their argument list and debug text from headArgs and debugStringBuilder.
 */
#include "core/Response.h"

#include "core/MessageClassRegistry.h"
#include "core/Request.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QDebug>

namespace client_server_protocol {

namespace {

// The response type of each request that may be answered with an error alone; Unknown for any other type.
NetworkMessageType errorResponseTypeOf(NetworkMessageType requestType)
{
    switch (requestType.value()) {
    // Stands apart because its response is named outright instead of being derived from the
    // request's number.
    case NetworkMessageType::InitConnectionRequest:
        return NetworkMessageType::InitConnectionResponse;
    // The types from here on rely on the numbering of the list: the response has the number
    // directly after its request. A request may join them only if that holds for it.
    case NetworkMessageType::HandshakeRequest:
    case NetworkMessageType::PingRequest:
    case NetworkMessageType::LoginRequest:
    case NetworkMessageType::SetUserSessionSettingsRequest:
    case NetworkMessageType::UpdateAttachmentStateRequest:
    case NetworkMessageType::SetAttachmentThumbnailRequest:
    case NetworkMessageType::SimulateServerCrashRequest:
    case NetworkMessageType::LogoutRequest:
    case NetworkMessageType::SetUserProfileFieldsRequest:
    case NetworkMessageType::SetUserAdminRoleRequest:
    case NetworkMessageType::SetUserPictureRequest:
    case NetworkMessageType::SetUserStatusRequest:
    case NetworkMessageType::CreatePublicRoomRequest:
    case NetworkMessageType::DeleteRoomRequest:
    case NetworkMessageType::RenamePublicRoomRequest:
    case NetworkMessageType::CreatePrivateRoomRequest:
    case NetworkMessageType::SetRoomArchivedRequest:
    case NetworkMessageType::RenameAttachmentRequest:
    case NetworkMessageType::DeleteAttachmentRequest:
    case NetworkMessageType::SetPublicRoomModeratorRequest:
    case NetworkMessageType::CreateTextMessageRequest:
    case NetworkMessageType::UpdateTextMessageRequest:
    case NetworkMessageType::DeleteTextMessageRequest:
    case NetworkMessageType::SetRoomPinnedRequest:
    case NetworkMessageType::StartCallRequest:
    case NetworkMessageType::EndCallRequest:
    case NetworkMessageType::AcceptCallRequest:
    case NetworkMessageType::SetVoIPDeviceTokenRequest:
    case NetworkMessageType::AddUserToPublicRoomRequest:
    case NetworkMessageType::RemoveUserFromPublicRoomRequest:
    case NetworkMessageType::SendNudgeRequest:
    case NetworkMessageType::SetTextMessagesReadTimestampsRequest:
    case NetworkMessageType::SetPushNotificationEncryptionKeyRequest:
    case NetworkMessageType::SetBasicGlobalPermissionsRequest:
    case NetworkMessageType::SetRoomNotificationsMutedRequest:
    case NetworkMessageType::SendScreenVideoFrameRequest:
    case NetworkMessageType::SendInviteRequest:
    case NetworkMessageType::AcceptInviteRequest:
    case NetworkMessageType::DeclineInviteRequest:
    case NetworkMessageType::DeleteServerCrashReportsRequest:
    case NetworkMessageType::SetRemoteControlEnabledRequest:
    case NetworkMessageType::SetIssueAssigneesRequest:
    case NetworkMessageType::SetAttachmentFileChecksumRequest:
    case NetworkMessageType::SetIdleStateRequest:
    case NetworkMessageType::SetPresenceStatusRequest:
    case NetworkMessageType::SetUserIntercomSummaryRequest:
    case NetworkMessageType::SetTextMessageUserReactionRequest:
    case NetworkMessageType::SetTextMessageTypeRequest:
    case NetworkMessageType::SetTextMessagePriorityRequest:
    case NetworkMessageType::SetIssueTypeRequest:
    case NetworkMessageType::SetIssueStatusRequest:
    case NetworkMessageType::SetMeetingDateTimeDurationRequest:
    case NetworkMessageType::DeleteUserSessionRequest:
    case NetworkMessageType::SetBasicPublicRoomPermissionsRequest:
    case NetworkMessageType::SetSpecificRoomPermissionsRequest:
    case NetworkMessageType::SetPersonalGlobalPermissionsRequest:
    case NetworkMessageType::SetPersonalRoomPermissionsRequest:
    case NetworkMessageType::SetBasicPrivateRoomPermissionsRequest:
    case NetworkMessageType::AddUserToPublicRoomsRequest:
        // A request numbered 40 would give 41. The sum is an int, hence the cast back to qint16.
        // That constructor accepts any number, so a wrong neighbour is not noticed here.
        return NetworkMessageType(qint16(requestType.value() + 1));
    // Also takes in types that are not requests, and requests whose response cannot consist of an
    // error alone.
    default:
        return NetworkMessageType::Unknown;
    }
}

} // namespace

// The null response, without a request id or error from the caller. RecordRunReply::fromArgs gives
// one when its arguments do not read.
Response::Response(NetworkMessageType type)
    : NetworkMessage(type, true)
{
}

Response::Response(NetworkMessageType type, qint32 requestId, const ResponseError &error)
    : NetworkMessage(type, false)
    , m_requestId(requestId)
    , m_error(error)
{
}

bool Response::isResponse() const
{
    return true;
}

// An empty pointer means that no answer was built, so callers have to test the result before using
// it.
QSharedPointer<Response> Response::create(const Request &request, const ResponseError &error)
{
    const NetworkMessageType responseType = errorResponseTypeOf(request.type());
    // Leaves without a log line, unlike the failure below: a request missing from the switch is an
    // expected case, while a response type named there but not buildable is an error in the
    // protocol's tables.
    if (responseType == NetworkMessageType::Unknown)
        return {};
    const MessageClass *messageClass = MessageClassRegistry::protocol().find(responseType);
    // createWithError may be unset even for a registered class, so both are tested, the entry
    // first because the second test reads through it.
    if (!messageClass || !messageClass->createWithError) {
        qCritical() << "Unhandled case:" << QString::number(responseType.value());
        return {};
    }
    // The response takes over the request's id, by which the sender can match the two. The shared
    // pointer becomes the owner of the new object.
    return QSharedPointer<Response>(messageClass->createWithError(request.requestId(), error));
}

// Item 0 is the request id and item 1 the error, so a class that starts from this list has its own
// items from index 2. The error is written on success too, which keeps those positions fixed.
// RecordRunReply builds its list without this method and has no error item.
ArgList Response::headArgs() const
{
    ArgList args;
    args.addInt32(m_requestId);
    // The error takes up a single item, as bytes, however many parts it has.
    args.addByteArray(m_error.toByteArray());
    return args;
}

DebugStringBuilder Response::debugStringBuilder(const char *toStringFunction) const
{
    // Starts with the class name and null flag from the base. The qualified call keeps this method
    // from calling itself.
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(toStringFunction);
    builder.addInt(QStringLiteral("requestId()"), m_requestId);
    builder.add(QStringLiteral("error().toString()"), m_error.toString());
    return builder;
}

} // namespace client_server_protocol
