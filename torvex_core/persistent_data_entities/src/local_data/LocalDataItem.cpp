/*
 * Packs a map of read timestamps into the item's byte blob and unpacks it again. The blob is an
 * ArgList of two parallel vectors, ids first and times second, matched by index. The type tag is
 * set together with the data and checked before decoding.
 */
#include "local_data/LocalDataItem.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"

#include <QDebug>
#include <QVector>

LocalDataItem::LocalDataItem(qint64 localDataItemId, LocalDataItemDataType dataType, const QByteArray &data)
    : m_isNull(false)
    , m_localDataItemId(localDataItemId)
    , m_dataType(dataType)
    , m_data(data)
{
}

void LocalDataItem::setTextMessagesReadTimestamps(const QMap<qint64, qint64> &readTimestamps)
{
    ArgList args;
    // keys() and values() both follow ascending key order, which keeps the pairs aligned: {5: 100,
    // 9: 200} becomes [5, 9] and [100, 200].
    args.addInt64Vector(readTimestamps.keys());
    args.addInt64Vector(readTimestamps.values());
    m_dataType = LocalDataItemDataType::TextMessagesReadTimestamps;
    m_data = args.toByteArray();
}

QMap<qint64, qint64> LocalDataItem::dataAsTextMessagesReadTimestamps() const
{
    if (m_dataType != LocalDataItemDataType::TextMessagesReadTimestamps) {
        qCritical() << "Wrong data type:" << m_dataType.name();
        return {};
    }
    ArgList args;
    QVector<qint64> textMessageIds;
    QVector<qint64> readTimestamps;
    // Parsing must come first, since the getters read from the parsed list. Equal sizes are
    // required because the loop below uses one index for both vectors.
    if (!ArgList::fromByteArray(m_data, &args) || !args.getInt64Vector(0, &textMessageIds)
        || !args.getInt64Vector(1, &readTimestamps) || textMessageIds.size() != readTimestamps.size()) {
        qCritical() << "Wrong args:" << args.toString();
        return {};
    }
    // Walking backwards lets the first occurrence of a repeated id win.
    QMap<qint64, qint64> result;
    for (qsizetype i = textMessageIds.size() - 1; i >= 0; --i)
        result.insert(textMessageIds.at(i), readTimestamps.at(i));
    return result;
}

QString LocalDataItem::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("LocalDataItem::toString")));
    builder.add(QStringLiteral("m_dataType.name()"), m_dataType.name());
    if (m_dataType == LocalDataItemDataType::TextMessagesReadTimestamps) {
        // Decoding happens here too, so printing an item with damaged data also writes the
        // Critical entry.
        const QMap<qint64, qint64> readTimestamps = dataAsTextMessagesReadTimestamps();
        builder.addInt64Vector(QStringLiteral("textMessageIds"), readTimestamps.keys());
        builder.addInt64Vector(QStringLiteral("readTimestamps"), readTimestamps.values());
    }
    return builder.toString();
}
