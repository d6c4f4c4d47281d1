/*
 * Hands a message to the relay handler registered for its type. The lookup goes through a constant
 * table that pairs each type with a function, and that function casts the message to the handler's
 * class before calling it. The result is true only if a handler was called, so false covers both a
 * type without a row and a message whose class does not fit its type.
 */
#include "impl/MessageRelays.h"

#include "impl/relays/AttachmentChecksumCalculationProgressBroadcastHandler.h"
#include "impl/relays/CameraSnapshotBroadcastHandler.h"
#include "impl/relays/NotifyScreenSharingFinishedCommandHandler.h"
#include "impl/relays/RemoteUserInputEventHandler.h"
#include "impl/relays/SvcVideoFrameEventConfirmationCommandHandler.h"
#include "impl/relays/TypingStateBroadcastHandler.h"

#include <algorithm>
#include <array>

namespace network_message_processor_impl {

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

namespace {

using RelayFunction = bool (*)(const NetworkMessage &message, TorvexServer *server, UserSession *session,
                               TcpConnection *connection);

// Gives handlers with different message classes one common signature, so they fit in the same
// table. A handler must name its class as Message and offer a static handle taking these four
// arguments.
template<class Handler>
bool relayAs(const NetworkMessage &message, TorvexServer *server, UserSession *session, TcpConnection *connection)
{
    // The type fixes the class of every message read from the wire; one built otherwise is not relayed.
    const auto *const typedMessage = dynamic_cast<const typename Handler::Message *>(&message);
    if (!typedMessage)
        return false;
    Handler::handle(*typedMessage, server, session, connection);
    // Says that the handler ran, not that anybody received the message.
    return true;
}

struct RelayRow
{
    NetworkMessageType::Value type;
    RelayFunction relay;
};

// A new relay needs only a row here, as the array takes its size from the list. The first matching
// row wins.
constexpr auto kRelayRows = std::to_array<RelayRow>({
    {NetworkMessageType::AttachmentChecksumCalculationProgressBroadcast,
     &relayAs<AttachmentChecksumCalculationProgressBroadcastHandler>},
    {NetworkMessageType::CameraSnapshotBroadcast, &relayAs<CameraSnapshotBroadcastHandler>},
    {NetworkMessageType::TypingStateBroadcast, &relayAs<TypingStateBroadcastHandler>},
    {NetworkMessageType::NotifyScreenSharingFinishedCommand, &relayAs<NotifyScreenSharingFinishedCommandHandler>},
    {NetworkMessageType::SvcVideoFrameEventConfirmationCommand, &relayAs<SvcVideoFrameEventConfirmationCommandHandler>},
    {NetworkMessageType::RemoteUserInputEvent, &relayAs<RemoteUserInputEventHandler>},
});

} // namespace

bool MessageRelays::relay(const NetworkMessage &message, TorvexServer *server, UserSession *session,
                          TcpConnection *connection)
{
    const auto found = std::find_if(kRelayRows.begin(), kRelayRows.end(),
                                    [&message](const RelayRow &row) { return message.type() == row.type; });
    // The end check comes first, so a missing row is never dereferenced. A TypingStateBroadcast
    // stops at the third row and runs its function.
    return found != kRelayRows.end() && found->relay(message, server, session, connection);
}

} // namespace network_message_processor_impl
