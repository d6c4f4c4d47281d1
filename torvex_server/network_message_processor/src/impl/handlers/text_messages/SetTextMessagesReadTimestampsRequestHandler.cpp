/*
 * Stores read times for a batch of messages on behalf of the sender. Ids and times are paired and
 * bounded, reduced to the messages the engine returns for this user, and then saved in one call.
 */
#include "impl/handlers/text_messages/SetTextMessagesReadTimestampsRequestHandler.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "messages/text_messages/SetTextMessagesReadTimestampsResponse.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "sets/TextMessageSet.h"

#include <QtDebug>

#include <algorithm>

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetTextMessagesReadTimestampsResponse;

namespace {

// 2022-07-23 21:00:00 UTC: no client's read time is stored before it.
constexpr qint64 kReadTimestampFloorUtcMillis = 1658610000000;

} // namespace

Response *SetTextMessagesReadTimestampsRequestHandler::handle()
{
    auto *const response = new SetTextMessagesReadTimestampsResponse(request().requestId(), ResponseError());
    const QList<qint64> &textMessageIds = request().textMessageIds();
    const QList<qint64> &readTimestamps = request().readTimestamps();
    // Times are matched to ids by index, so 3 ids with 2 times store nothing; an empty time list
    // is accepted and means now for every id.
    if (!readTimestamps.isEmpty() && readTimestamps.size() != textMessageIds.size())
        return response;
    const qint64 now = ServerClock::utcMillis();
    QMap<qint64, qint64> readTimes;
    for (qsizetype i = 0; i < textMessageIds.size(); ++i) {
        // With now at 1700000000000, a sent 1800000000000 becomes now and a sent 5 becomes
        // 1658610000000. The floor is applied last, so it wins even if the clock stands below it.
        const qint64 time = readTimestamps.isEmpty()
                                ? now
                                : std::max(std::min(readTimestamps.at(i), now), kReadTimestampFloorUtcMillis);
        // For a repeated id the later time replaces the earlier one.
        readTimes.insert(textMessageIds.at(i), time);
    }
    TextMessageEngine *const textMessages = server()->engine()->textMessageEngine();
    // The engine would log each foreign or missing message at Critical: a client could flood the log.
    const TextMessageSet readable =
        textMessages->selectTextMessagesByTextMessageIdsForUser(FlatSet<qint64>(readTimes.keys()), userId());
    QMap<qint64, qint64> readableTimes;
    for (const TextMessage &textMessage : readable)
        readableTimes.insert(textMessage.textMessageId(), readTimes.value(textMessage.textMessageId()));
    // Repeated ids were merged in the map already, so they do not count as dropped.
    if (const qsizetype dropped = readTimes.size() - readableTimes.size(); dropped > 0)
        qWarning() << dropped << "read times of missing or foreign TextMessages were not stored.";
    textMessages->setTextMessageReadTimestamp(userId(), readableTimes);
    return response;
}

} // namespace network_message_processor_impl
