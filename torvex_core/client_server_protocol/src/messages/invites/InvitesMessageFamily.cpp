/*
 * Adds the nine message classes of an invitation to the registry the caller passes in, so that one
 * call covers sending, accepting and declining.
 */
#include "messages/invites/InvitesMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/invites/AcceptInviteRequest.h"
#include "messages/invites/AcceptInviteResponse.h"
#include "messages/invites/DeclineInviteRequest.h"
#include "messages/invites/DeclineInviteResponse.h"
#include "messages/invites/InviteAcceptedEvent.h"
#include "messages/invites/InviteDeclinedEvent.h"
#include "messages/invites/InviteReceivedEvent.h"
#include "messages/invites/SendInviteRequest.h"
#include "messages/invites/SendInviteResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void InvitesMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // Three groups of three, one per step: a request, its response, and the event that tells the
    // other user. A class that joins the family needs its own line here.
    registry.add<SendInviteRequest>();
    registry.add<SendInviteResponse>();
    registry.add<InviteReceivedEvent>();
    registry.add<AcceptInviteRequest>();
    registry.add<AcceptInviteResponse>();
    registry.add<InviteAcceptedEvent>();
    registry.add<DeclineInviteRequest>();
    registry.add<DeclineInviteResponse>();
    registry.add<InviteDeclinedEvent>();
}

} // namespace client_server_protocol
