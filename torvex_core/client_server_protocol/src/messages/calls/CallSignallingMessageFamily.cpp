/*
 * Enters the requests, responses and events for answering and ending calls into a
 * MessageClassRegistry.
 */
#include "messages/calls/CallSignallingMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/calls/AcceptCallRequest.h"
#include "messages/calls/AcceptCallResponse.h"
#include "messages/calls/CallAcceptedEvent.h"
#include "messages/calls/CallEndedEvent.h"
#include "messages/calls/EndCallRequest.h"
#include "messages/calls/EndCallResponse.h"
#include "messages/calls/IncomingCallEvent.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void CallSignallingMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // Each request is paired with its response, while the three events stand alone because nothing
    // is sent back for them under a request id.
    registry.add<EndCallRequest>();
    registry.add<EndCallResponse>();
    registry.add<AcceptCallRequest>();
    registry.add<AcceptCallResponse>();
    registry.add<IncomingCallEvent>();
    registry.add<CallAcceptedEvent>();
    registry.add<CallEndedEvent>();
}

} // namespace client_server_protocol
