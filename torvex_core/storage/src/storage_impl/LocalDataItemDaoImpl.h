#pragma once

#include "dao/LocalDataItemDao.h"

#include <QList>
#include <QString>

namespace storage_impl {

class SqlStatement;

class DaoImplNeeds;

// The LOCAL_DATA_ITEM table over SQLite, and the triggers that drop a stored cache snapshot as soon as any
// other table changes.
// Its statements run pooled, through StatementRunner.
class LocalDataItemDaoImpl : public LocalDataItemDao
{
public:
    explicit LocalDataItemDaoImpl(DaoImplNeeds *daoImplNeeds);

    qint64 nextLocalDataItemId() override;
    void insertLocalDataItem(const LocalDataItem &localDataItem) override;
    void updateLocalDataItem(const LocalDataItem &localDataItem) override;
    LocalDataItem findLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
    LocalDataItemList selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType, int limit) override;
    void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
    void deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType) override;

private:
    static LocalDataItem fromRow(const SqlStatement &row);

    // Read afresh on every call: the tables that get triggers.
    QList<QString> loadAvailableTableNames();
    static QString triggerName(const QString &tableName, const QString &operation);
    void createTrigger(const QString &tableName, const QString &operation);
    void dropTrigger(const QString &tableName, const QString &operation);
    void createStorageCacheTriggers();
    void dropStorageCacheTriggers();

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
