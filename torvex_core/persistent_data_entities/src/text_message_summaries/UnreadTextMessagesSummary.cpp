/*
 * Converts the summary to and from a flat argument list: the user id, then a room id and its
 * message id vector for each room. No room count is written, so the reader goes on until the input
 * ends.
 */
#include "text_message_summaries/UnreadTextMessagesSummary.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

UnreadTextMessagesSummary::UnreadTextMessagesSummary(qint64 userId,
                                                     const QMap<qint64, FlatSet<qint64>> &unreadTextMessageIds)
    : m_isNull(false)
    , m_userId(userId)
    , m_unreadTextMessageIds(unreadTextMessageIds)
{
}

UnreadTextMessagesSummary UnreadTextMessagesSummary::fromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        return {};
    }
    ArgReader reader(bytes);
    const qint64 userId = reader.readInt64();
    QMap<qint64, FlatSet<qint64>> unread;
    while (!reader.hasError() && reader.hasNext()) {
        const qint64 roomId = reader.readInt64();
        const QVector<qint64> ids = reader.readInt64Vector();
        // QMap::insert replaces, so a room id that occurs twice keeps its later set.
        unread.insert(roomId, FlatSet<qint64>(ids));
    }
    // An error anywhere also discards the rooms already read; no partial summary is returned.
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return {};
    }
    return UnreadTextMessagesSummary(userId, unread);
}

QByteArray UnreadTextMessagesSummary::toByteArray() const
{
    // A non-null summary without rooms still writes its user id.
    if (m_isNull) {
        return {};
    }
    ArgList args;
    args.addInt64(m_userId);
    for (auto it = m_unreadTextMessageIds.cbegin(); it != m_unreadTextMessageIds.cend(); ++it) {
        args.addInt64(it.key());
        args.addInt64Vector(it.value().values());
    }
    return args.toByteArray();
}
