/*
 * Turns the requested age into a fixed time range, answers, and leaves the clearing to a timer.
 * The success answer therefore means that the clearing is scheduled, not that it is done. Only an
 * unusable range is reported to the client, before a timer is made.
 */
#include "impl/handlers/rooms/ClearChatHistoryRequestHandler.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "green_timer/GreenTimer.h"
#include "messages/text_messages/ClearChatHistoryResponse.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"

namespace network_message_processor_impl {

using client_server_protocol::ClearChatHistoryResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *ClearChatHistoryRequestHandler::handle()
{
    // The range is reckoned from the time of the request, so the later clearing does not shift it.
    const TimeRange range = request().toLocalTimeTopLevelTextMessageCreatedTimeRange(ServerClock::utcMillis());
    // An age from before the representable times gives the null range; a reversed range names no message.
    if (range.isNull() || range.from() > range.to()) {
        return new ClearChatHistoryResponse(request().requestId(),
                                            ResponseError::commonError(QStringLiteral("Invalid time range")));
    }
    scheduleClearing(range);
    return new ClearChatHistoryResponse(request().requestId(), ResponseError());
}

void ClearChatHistoryRequestHandler::scheduleClearing(const TimeRange &range) const
{
    TorvexServer *const server = this->server();
    // A child of the server, not of the handler, so it can fire after the handler is gone.
    auto *const timer = new GreenTimer(server);
    timer->setSingleShot(true);
    const qint64 dueMillis = ServerClock::monotonicMillis() + ClearingDelayMillis;
    // The lambda holds copies of the room id and the range, since the request may no longer exist
    // when it runs. With the timer as context, the connection ends with the timer.
    QObject::connect(timer, &GreenTimer::timeout, timer,
                     [server, timer, dueMillis, roomId = request().roomId(), range] {
                         // The timers' schedule is coarse and fires up to half a tick early; the clearing never comes
                         // before its time.
                         const qint64 remainingMillis = dueMillis - ServerClock::monotonicMillis();
                         // Fired at 95 ms, for example, the timer is started again for the
                         // remaining 5 ms; as a single shot it would not fire again by itself.
                         if (remainingMillis > 0) {
                             timer->startWithInterval(remainingMillis);
                             return;
                         }
                         server->engine()->roomEngine()->clearChatHistory(roomId, range);
                         // Deferred, because the timer is still emitting its signal here.
                         timer->deleteLater();
                     });
    timer->startWithInterval(ClearingDelayMillis);
}

} // namespace network_message_processor_impl
