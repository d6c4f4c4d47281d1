#include "messages/presence/PresenceStatusesRequest.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family presenceSamples({
    {"PresenceStatusesRequest", [] { return new PresenceStatusesRequest(2, {15, 12, 15}); }},
    {"PresenceStatusesRequestForEveryone", [] { return new PresenceStatusesRequest(3, {}); }},
});

} // namespace
