/*
 * Stores small typed binary items and keeps those of type StorageCache valid by means of database
 * triggers. Inserting such an item puts triggers on the other tables, and from then on a row
 * inserted, updated or deleted there removes the StorageCache items within the same database
 * operation. Deleting the items by that type drops the triggers again. Trigger names are derived
 * from table and operation, which is how the dropping code finds what the creating code made.
 */
#include "storage_impl/LocalDataItemDaoImpl.h"

#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/EntityIdCounterDaoImpl.h"
#include "storage_impl/StatementRunner.h"

namespace storage_impl {

namespace {

// fromRow reads these columns by position, so their order must stay. DATA may be null.
constexpr char kLocalDataItemTableDdl[] =
    "CREATE TABLE IF NOT EXISTS LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID INTEGER PRIMARY KEY, DATA_TYPE INTEGER NOT NULL, "
    "DATA BLOB)";
constexpr char kLocalDataItemInsert[] =
    "INSERT INTO LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID, DATA_TYPE, DATA) VALUES (?, ?, ?)";
constexpr char kLocalDataItemUpdate[] =
    "UPDATE LOCAL_DATA_ITEM SET DATA_TYPE = ?, DATA = ? WHERE LOCAL_DATA_ITEM_ID = ?";
constexpr char kLocalDataItemFind[] = "SELECT * FROM LOCAL_DATA_ITEM WHERE LOCAL_DATA_ITEM_ID = ?";
constexpr char kLocalDataItemSelectByType[] =
    "SELECT * FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ? ORDER BY LOCAL_DATA_ITEM_ID ASC";
constexpr char kLocalDataItemSelectByTypeLimited[] =
    "SELECT * FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ? ORDER BY LOCAL_DATA_ITEM_ID ASC LIMIT ?";
constexpr char kLocalDataItemDelete[] = "DELETE FROM LOCAL_DATA_ITEM WHERE LOCAL_DATA_ITEM_ID = ?";
constexpr char kLocalDataItemDeleteByType[] = "DELETE FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ?";
// SQLite's own tables (sqlite_stat1 after ANALYZE, sqlite_sequence) refuse triggers.
constexpr char kLocalDataItemTriggeredTables[] =
    "SELECT name FROM sqlite_schema WHERE type == 'table' and name != 'LOCAL_DATA_ITEM' and name NOT LIKE 'sqlite_%'";

// The words serve both as the event in the trigger's SQL and as the end of its name, so changing
// one would leave existing triggers under the old name.
const QString kLocalDataItemTriggerOperations[] = {QStringLiteral("INSERT"), QStringLiteral("DELETE"),
                                                   QStringLiteral("UPDATE")};

// Names come from the file, not from this code: quoted, so that any table name stays one identifier.
QString quotedIdentifier(const QString &name)
{
    // A quote inside a name is doubled: a"b becomes "a""b". The name is copied first because
    // replace changes the string it is called on.
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

LocalDataItemDaoImpl::LocalDataItemDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSchemaStatement(QString::fromUtf8(kLocalDataItemTableDdl));
    m_daoImplNeeds->createIndexesIfNotExists(QStringLiteral("LOCAL_DATA_ITEM"), {QStringLiteral("DATA_TYPE")});
}

// The counter lives in ID_COUNTER, a table that gets triggers too. While they exist, drawing an id
// here or for another entity type removes the stored StorageCache items, so the id has to be drawn
// before such an item is inserted.
qint64 LocalDataItemDaoImpl::nextLocalDataItemId()
{
    return m_daoImplNeeds->entityIdCounterDao()->nextEntityId(EntityType::LocalDataItem);
}

void LocalDataItemDaoImpl::insertLocalDataItem(const LocalDataItem &localDataItem)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kLocalDataItemInsert), qint64(localDataItem.localDataItemId()),
                              localDataItem.dataType().toInt(), localDataItem.data());
    // The triggers are set after the row is in. LOCAL_DATA_ITEM carries none itself, so neither
    // this insert nor a later one sets off the removal.
    if (localDataItem.dataType() == LocalDataItemDataType::StorageCache)
        createStorageCacheTriggers();
}

void LocalDataItemDaoImpl::updateLocalDataItem(const LocalDataItem &localDataItem)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kLocalDataItemUpdate), localDataItem.dataType().toInt(),
                              localDataItem.data(), qint64(localDataItem.localDataItemId()));
}

LocalDataItem LocalDataItemDaoImpl::findLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kLocalDataItemFind);
    StatementRunner::bind(statement, localDataItemId);
    return StatementRunner::findOne<LocalDataItem>(statement, fromRow);
}

LocalDataItemList LocalDataItemDaoImpl::selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType, int limit)
{
    // -1 asks for all items of the type. Other values go into LIMIT: 2 gives the two lowest ids, 0
    // gives none.
    if (limit == -1) {
        const SqlStatement statement = m_daoImplNeeds->statement(kLocalDataItemSelectByType);
        StatementRunner::bind(statement, dataType.toInt());
        return StatementRunner::selectList<LocalDataItem>(statement, fromRow);
    }
    const SqlStatement statement = m_daoImplNeeds->statement(kLocalDataItemSelectByTypeLimited);
    StatementRunner::bind(statement, dataType.toInt(), limit);
    return StatementRunner::selectList<LocalDataItem>(statement, fromRow);
}

// Leaves the triggers in place even if this was the last StorageCache item; they then find nothing
// to delete.
void LocalDataItemDaoImpl::deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kLocalDataItemDelete), localDataItemId);
}

void LocalDataItemDaoImpl::deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kLocalDataItemDeleteByType), dataType.toInt());
    // By now no StorageCache item is left for the triggers to remove, so they would only add work
    // to each write.
    if (dataType == LocalDataItemDataType::StorageCache)
        dropStorageCacheTriggers();
}

LocalDataItem LocalDataItemDaoImpl::fromRow(const SqlStatement &row)
{
    return LocalDataItem(row.int64(0), LocalDataItemDataType::fromInt(row.int32(1)), row.bytes(2));
}

// Asks the database itself, so it includes tables that other DAOs created. The names are collected
// into a list first, so the query is not being stepped through while triggers are created or
// dropped.
QList<QString> LocalDataItemDaoImpl::loadAvailableTableNames()
{
    return StatementRunner::selectList<QString>(m_daoImplNeeds->statement(kLocalDataItemTriggeredTables),
                                                [](const SqlStatement &row) { return row.text(0); });
}

// For ATTACHMENT and INSERT the result is "ON_ATTACHMENT_ROW_INSERT", quotes included. The prefix
// and suffix are added before quoting, so that the whole is one identifier.
QString LocalDataItemDaoImpl::triggerName(const QString &tableName, const QString &operation)
{
    return quotedIdentifier(QStringLiteral("ON_") + tableName + QStringLiteral("_ROW_") + operation);
}

// SQLite triggers run per row, so a statement that changes no row leaves the items alone. The type
// number is written into the text because SQLite allows no bound parameters in a trigger body. IF
// NOT EXISTS lets a further StorageCache insert repeat this for tables that already have the
// trigger.
void LocalDataItemDaoImpl::createTrigger(const QString &tableName, const QString &operation)
{
    m_daoImplNeeds->execSchemaStatement(
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS ") + triggerName(tableName, operation) + QStringLiteral(" AFTER ")
        + operation + QStringLiteral(" ON ") + quotedIdentifier(tableName)
        + QStringLiteral(" BEGIN DELETE FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ")
        + QString::number(LocalDataItemDataType(LocalDataItemDataType::StorageCache).toInt()) + QStringLiteral(";END"));
}

void LocalDataItemDaoImpl::dropTrigger(const QString &tableName, const QString &operation)
{
    // IF EXISTS is needed because a table created after the last StorageCache insert has no
    // triggers yet.
    m_daoImplNeeds->execSchemaStatement(QStringLiteral("DROP TRIGGER IF EXISTS ") + triggerName(tableName, operation));
}

// Makes three triggers per table, so 4 tables get 12. A table created later is not covered until
// another StorageCache item is inserted.
void LocalDataItemDaoImpl::createStorageCacheTriggers()
{
    for (const QString &tableName : loadAvailableTableNames()) {
        for (const QString &operation : kLocalDataItemTriggerOperations)
            createTrigger(tableName, operation);
    }
}

// Goes through the tables present now, which is enough: SQLite drops a table's triggers along with
// the table.
void LocalDataItemDaoImpl::dropStorageCacheTriggers()
{
    for (const QString &tableName : loadAvailableTableNames()) {
        for (const QString &operation : kLocalDataItemTriggerOperations)
            dropTrigger(tableName, operation);
    }
}

} // namespace storage_impl
