/*
 * Builds named sample status-event messages, each from its own small factory. The rows go into one
 * MessageSamples::Family constructor call at static initialisation, and as that object is local to
 * this translation unit, they reach other code only through what the constructor does with them.
 */
#include "messages/status_events/PresenceStatusChangedEvent.h"
#include "messages/status_events/RemoteControlEnabledEvent.h"
#include "messages/status_events/SendTestEmailRequest.h"
#include "messages/status_events/SendTestEmailResponse.h"
#include "messages/status_events/TextMessageDeletedEvent.h"
#include "messages/status_events/UserIntercomSummaryUpdatedEvent.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// A factory returns a new heap object per call, which its caller has to own. The ids {6, 5, 6} are
// unsorted and repeat 6, while the presence keys 8 and 3 come out of their QMap as 3, 8.
const MessageSamples::Family statusEventSamples({
    {"RemoteControlEnabledEvent", [] { return new RemoteControlEnabledEvent(4, 9, {6, 5, 6}); }},
    {"RemoteControlEnabledEventForNobody", [] { return new RemoteControlEnabledEvent(4, 9, {}); }},
    {"TextMessageDeletedEvent", [] { return new TextMessageDeletedEvent(31); }},
    {"PresenceStatusChangedEvent",
     [] { return new PresenceStatusChangedEvent({{8, PresenceStatus::Away}, {3, PresenceStatus::Available}}); }},
    {"PresenceStatusChangedEventEmpty", [] { return new PresenceStatusChangedEvent(QMap<qint64, PresenceStatus>()); }},
    {"UserIntercomSummaryUpdatedEvent",
     [] { return new UserIntercomSummaryUpdatedEvent(UserIntercomSummary(12, {4, 2}, {2}, {}, {9, 8, 9})); }},
    {"SendTestEmailRequest", [] { return new SendTestEmailRequest(3, QStringLiteral("admin@example.com")); }},
    {"SendTestEmailResponseSent", [] { return new SendTestEmailResponse(3, QString()); }},
    {"SendTestEmailResponseFailed", [] { return new SendTestEmailResponse(4, QStringLiteral("Connection refused")); }},
});

} // namespace
