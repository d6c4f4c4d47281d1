/*
 * Supplies one sample for each of the nine invite messages, as pairs of a class name and a
 * function that creates the message. The name has to match the class created beside it.
 */
#include "messages/invites/AcceptInviteRequest.h"
#include "messages/invites/AcceptInviteResponse.h"
#include "messages/invites/DeclineInviteRequest.h"
#include "messages/invites/DeclineInviteResponse.h"
#include "messages/invites/InviteAcceptedEvent.h"
#include "messages/invites/InviteDeclinedEvent.h"
#include "messages/invites/InviteReceivedEvent.h"
#include "messages/invites/SendInviteRequest.h"
#include "messages/invites/SendInviteResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// Each call of a lambda allocates a new message and hands over a raw pointer, so ownership passes
// to the caller. One response carries an error while the other two carry a default ResponseError,
// and DeclineInviteRequest takes -1 and the largest qint64 to cover the ends of the id range.
const MessageSamples::Family invitesSamples({
    {"SendInviteRequest", [] { return new SendInviteRequest(12, 3, 8); }},
    {"SendInviteResponse",
     [] { return new SendInviteResponse(12, ResponseError::commonError(QStringLiteral("Not supported"))); }},
    {"InviteReceivedEvent", [] { return new InviteReceivedEvent(3, 5); }},
    {"AcceptInviteRequest", [] { return new AcceptInviteRequest(13, 3, 5); }},
    {"AcceptInviteResponse", [] { return new AcceptInviteResponse(13, ResponseError()); }},
    {"InviteAcceptedEvent", [] { return new InviteAcceptedEvent(3, 8); }},
    {"DeclineInviteRequest", [] { return new DeclineInviteRequest(14, -1, 0x7fffffffffffffffLL); }},
    {"DeclineInviteResponse", [] { return new DeclineInviteResponse(14, ResponseError()); }},
    {"InviteDeclinedEvent", [] { return new InviteDeclinedEvent(3, 8); }},
});

} // namespace
