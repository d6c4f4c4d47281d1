/*
 * Adds the six message classes of this family to a registry that the caller owns and passes in.
 */
#include "messages/status_events/StatusEventMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/status_events/PresenceStatusChangedEvent.h"
#include "messages/status_events/RemoteControlEnabledEvent.h"
#include "messages/status_events/SendTestEmailRequest.h"
#include "messages/status_events/SendTestEmailResponse.h"
#include "messages/status_events/TextMessageDeletedEvent.h"
#include "messages/status_events/UserIntercomSummaryUpdatedEvent.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void StatusEventMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // Classes are named as template arguments, so nothing is found by itself: a new message of
    // this family needs its include above and its own add line here.
    registry.add<PresenceStatusChangedEvent>();
    registry.add<UserIntercomSummaryUpdatedEvent>();
    registry.add<RemoteControlEnabledEvent>();
    registry.add<TextMessageDeletedEvent>();
    registry.add<SendTestEmailRequest>();
    registry.add<SendTestEmailResponse>();
}

} // namespace client_server_protocol
