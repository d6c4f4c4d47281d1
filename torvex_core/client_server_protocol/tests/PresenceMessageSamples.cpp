/*
 * Supplies named factories for presence and intercom messages as one sample family, with each
 * message in a filled and an empty form. Among the filled ones are repeated and unsorted ids,
 * negative user ids and the Undefined status.
 */
#include "messages/presence/PresenceStatusesRequest.h"
#include "messages/presence/PresenceStatusesResponse.h"
#include "messages/presence/UserIntercomSummariesResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family presenceSamples({
    {"PresenceStatusesRequest", [] { return new PresenceStatusesRequest(2, {15, 12, 15}); }},
    {"PresenceStatusesRequestForEveryone", [] { return new PresenceStatusesRequest(3, {}); }},
    {"PresenceStatusesResponse",
     [] {
         return new PresenceStatusesResponse(9, {{12, PresenceStatus::Available}, {15, PresenceStatus::Offline},
                                                 {-1, PresenceStatus::BusyMeeting}, {7, PresenceStatus::Undefined}});
     }},
    {"PresenceStatusesResponseEmpty", [] { return new PresenceStatusesResponse(10, {}); }},
    {"UserIntercomSummariesResponse",
     [] {
         // After the user id come the rooms for receiving audio, sending audio, receiving camera
         // and sending camera, in that order.
         return new UserIntercomSummariesResponse(
             3, {UserIntercomSummary(12, {1, 2}, {}, {3}, {4, 5, 6}), UserIntercomSummary(-5, {}, {7}, {}, {})});
     }},
    {"UserIntercomSummariesResponseEmpty", [] { return new UserIntercomSummariesResponse(4, {}); }},
});

} // namespace
