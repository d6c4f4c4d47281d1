/*
 * Registers a named family of call messages, each entry pairing a label with a lambda that
 * allocates a new message whenever it is invoked. The work happens in the constructor of a
 * namespace-scope object during static initialization, so nothing here has to be called by name.
 */
#include "messages/calls/AcceptCallRequest.h"
#include "messages/calls/AcceptCallResponse.h"
#include "messages/calls/CallAcceptedEvent.h"
#include "messages/calls/CallEndedEvent.h"
#include "messages/calls/EndCallRequest.h"
#include "messages/calls/EndCallResponse.h"
#include "messages/calls/IncomingCallEvent.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const QByteArray sampleCallId = QByteArray::fromHex("00c0ffee10");

// Keep sampleCallId defined above this object: within one source file, namespace-scope objects are
// initialized in order of definition, so the id is ready however early a factory runs.
const MessageSamples::Family callSignallingSamples({
    {"EndCallRequest", [] { return new EndCallRequest(3, sampleCallId); }},
    {"EndCallRequestWithEmptyCallId", [] { return new EndCallRequest(4, QByteArray()); }},
    {"EndCallResponse", [] { return new EndCallResponse(3, ResponseError()); }},
    {"AcceptCallRequest", [] { return new AcceptCallRequest(5, sampleCallId); }},
    {"AcceptCallResponse", [] { return new AcceptCallResponse(5, ResponseError::commonError("Call is over")); }},
    {"IncomingCallEvent", [] { return new IncomingCallEvent(sampleCallId, 8, 12); }},
    {"CallAcceptedEvent", [] { return new CallAcceptedEvent(sampleCallId); }},
    {"CallEndedEvent", [] { return new CallEndedEvent(sampleCallId, CallEndReason::AnsweredElsewhere); }},
    {"CallEndedEventUnanswered", [] { return new CallEndedEvent(sampleCallId, CallEndReason::Unanswered); }},
});

} // namespace
