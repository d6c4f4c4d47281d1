#include "messages/status_events/RemoteControlEnabledEvent.h"
#include "messages/status_events/SendTestEmailRequest.h"
#include "messages/status_events/SendTestEmailResponse.h"
#include "messages/status_events/TextMessageDeletedEvent.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family statusEventSamples({
    {"RemoteControlEnabledEvent", [] { return new RemoteControlEnabledEvent(4, 9, {6, 5, 6}); }},
    {"RemoteControlEnabledEventForNobody", [] { return new RemoteControlEnabledEvent(4, 9, {}); }},
    {"TextMessageDeletedEvent", [] { return new TextMessageDeletedEvent(31); }},
    {"SendTestEmailRequest", [] { return new SendTestEmailRequest(3, QStringLiteral("admin@example.com")); }},
    {"SendTestEmailResponseSent", [] { return new SendTestEmailResponse(3, QString()); }},
    {"SendTestEmailResponseFailed", [] { return new SendTestEmailResponse(4, QStringLiteral("Connection refused")); }},
});

} // namespace
