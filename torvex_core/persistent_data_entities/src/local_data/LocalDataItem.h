#pragma once

#include "enums/LocalDataItemDataType.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QtGlobal>

// A typed blob the server keeps for itself. Only the read-timestamps layout is known here; the storage
// cache snapshot belongs to the storage layer and stays opaque.
class LocalDataItem
{
public:
    LocalDataItem() = default;
    LocalDataItem(qint64 localDataItemId, LocalDataItemDataType dataType, const QByteArray &data);

    bool isNull() const { return m_isNull; }
    qint64 localDataItemId() const { return m_localDataItemId; }
    LocalDataItemDataType dataType() const { return m_dataType; }
    const QByteArray &data() const { return m_data; }

    // Makes this a read-timestamps item holding text message id -> time; null state and id are kept.
    void setTextMessagesReadTimestamps(const QMap<qint64, qint64> &readTimestamps);
    // An item of another type or with damaged data gives an empty map and one Critical entry.
    QMap<qint64, qint64> dataAsTextMessagesReadTimestamps() const;

    QString toString() const;

    bool operator==(const LocalDataItem &other) const = default;

private:
    bool m_isNull = true;
    qint64 m_localDataItemId = 0;
    LocalDataItemDataType m_dataType = LocalDataItemDataType::Undefined;
    QByteArray m_data;
};
