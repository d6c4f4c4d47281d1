/*
 * Writes a chart as four values in a fixed order: room id, top-level ids, and the two maps, each
 * packed as a nested byte array. Reading takes them back in that order and builds the chart only
 * when the outer values and both maps have been read without error. The null chart is represented
 * by empty bytes in both directions.
 */
#include "discussion_charts/DiscussionChartSerializer.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

DiscussionChart DiscussionChartSerializer::fromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        return {};
    }
    ArgReader reader(bytes);
    const qint64 roomId = reader.readInt64();
    const FlatSet<qint64> topLevelTextMessageIds(reader.readInt64Vector());
    const QByteArray childBytes = reader.readByteArray();
    const QByteArray createdBytes = reader.readByteArray();
    // One check covers the four reads above, so none of their values may be used before it.
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return {};
    }
    DiscussionChart::ChildTextMessageIds childTextMessageIds;
    DiscussionChart::TextMessageCreatedUtcMillis textMessageCreatedUtcMillis;
    // The second map is not read if the first fails, which keeps the log to a single Critical
    // entry.
    if (!fromByteArray(childBytes, &childTextMessageIds) || !fromByteArray(createdBytes, &textMessageCreatedUtcMillis)) {
        return {};
    }
    return DiscussionChart(roomId, topLevelTextMessageIds, childTextMessageIds, textMessageCreatedUtcMillis);
}

bool DiscussionChartSerializer::fromByteArray(const QByteArray &bytes,
                                              DiscussionChart::ChildTextMessageIds *childTextMessageIds)
{
    ArgReader reader(bytes);
    DiscussionChart::ChildTextMessageIds read;
    // Pairs of id and list follow one another without a count, so the loop runs until the bytes
    // end or a read fails. A pair half read at an error may enter the local map, which is then
    // discarded.
    while (!reader.hasError() && reader.hasNext()) {
        const qint64 topLevelTextMessageId = reader.readInt64();
        read.insert(topLevelTextMessageId, FlatSet<qint64>(reader.readInt64Vector()));
    }
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return false;
    }
    *childTextMessageIds = read;
    return true;
}

bool DiscussionChartSerializer::fromByteArray(const QByteArray &bytes,
                                              DiscussionChart::TextMessageCreatedUtcMillis *textMessageCreatedUtcMillis)
{
    ArgReader reader(bytes);
    DiscussionChart::TextMessageCreatedUtcMillis read;
    while (!reader.hasError() && reader.hasNext()) {
        // The id is read in its own statement because C++ does not fix the order in which
        // arguments are evaluated; two reads inside one insert call could swap id and time.
        const qint64 textMessageId = reader.readInt64();
        read.insert(textMessageId, reader.readInt64());
    }
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return false;
    }
    *textMessageCreatedUtcMillis = read;
    return true;
}

QByteArray DiscussionChartSerializer::toByteArray(const DiscussionChart &chart)
{
    // A chart of a room without messages is not null and still gets its room id written, so it
    // stays distinct from the null chart.
    if (chart.isNull()) {
        return {};
    }
    ArgList args;
    args.addInt64(chart.roomId());
    args.addInt64Vector(chart.topLevelTextMessageIds().values());
    args.addByteArray(toByteArray(chart.childTextMessageIdsMap()));
    args.addByteArray(toByteArray(chart.textMessageCreatedUtcMillis()));
    return args.toByteArray();
}

QByteArray DiscussionChartSerializer::toByteArray(const DiscussionChart::ChildTextMessageIds &childTextMessageIds)
{
    ArgList args;
    // QMap iterates by ascending key. A discussion of 10 holding 12 and 13 is written as 10, then
    // the list 12, 13.
    for (auto it = childTextMessageIds.cbegin(); it != childTextMessageIds.cend(); ++it) {
        args.addInt64(it.key());
        args.addInt64Vector(it.value().values());
    }
    return args.toByteArray();
}

QByteArray
DiscussionChartSerializer::toByteArray(const DiscussionChart::TextMessageCreatedUtcMillis &textMessageCreatedUtcMillis)
{
    ArgList args;
    // Times 1000 for message 10 and 2000 for message 12 become 10, 1000, 12, 2000.
    for (auto it = textMessageCreatedUtcMillis.cbegin(); it != textMessageCreatedUtcMillis.cend(); ++it) {
        args.addInt64(it.key());
        args.addInt64(it.value());
    }
    return args.toByteArray();
}
