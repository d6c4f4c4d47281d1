/*
 * Builds the response's debug text from the label in the form and the map's own text, leaving the
 * surrounding layout to BareResponseText.
 */
#include "messages/presence/PresenceStatusesResponse.h"

#include "core/BareResponseText.h"
#include "messages/presence/PresenceStatusMapText.h"

namespace client_server_protocol {

QString PresenceStatusesResponse::toString() const
{
    return BareResponseText::toString(*this, form.labels[0],
                                      client_server_protocol_impl::PresenceStatusMapText::toString(onlineStatuses()));
}

} // namespace client_server_protocol
