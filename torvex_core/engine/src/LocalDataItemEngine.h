#pragma once

#include "dao/LocalDataItemList.h"
#include "enums/LocalDataItemDataType.h"

#include <QList>
#include <QObject>
#include <QtGlobal>

// The server's own records of when text messages were marked as read.
class LocalDataItemEngine : public QObject
{
    Q_OBJECT

public:
    explicit LocalDataItemEngine(QObject *parent);

    // One item per piece of at most 100 ids, in list order.
    virtual void createLocalDataItem(const QList<qint64> &textMessageIds, qint64 readUtcMillis) = 0;
    // Ascending by id; a limit of -1 takes them all.
    virtual LocalDataItemList selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType, int limit) = 0;
    virtual void deleteLocalDataItem(qint64 localDataItemId) = 0;
};
