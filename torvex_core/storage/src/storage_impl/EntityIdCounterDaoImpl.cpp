/*
 * Hands out entity ids from a counter row per entity type. The first draw of a type reads its row;
 * later draws count on from the highest id remembered in memory, and both store the following id
 * before returning. After a roll-back, restoreHandedOutIds has to run before the next draw. The
 * class works on the pool directly, because DaoImplNeeds itself holds a pointer to it.
 */
#include "storage_impl/EntityIdCounterDaoImpl.h"

#include "storage_impl/StatementPool.h"
#include "storage_impl/StatementRunner.h"

#include <optional>

namespace storage_impl {

namespace {

constexpr char kIdCounterTableDdl[] =
    "CREATE TABLE IF NOT EXISTS ID_COUNTER (ENTITY_TYPE INTEGER PRIMARY KEY, NEXT_ENTITY_ID INTEGER)";
constexpr char kIdCounterSelect[] = "SELECT NEXT_ENTITY_ID FROM ID_COUNTER WHERE ENTITY_TYPE = ?";
constexpr char kIdCounterUpdate[] = "UPDATE ID_COUNTER SET NEXT_ENTITY_ID = ? WHERE ENTITY_TYPE = ?";
constexpr char kIdCounterInsert[] = "INSERT INTO ID_COUNTER VALUES (?, ?)";
// Never lowers a counter: with 5 stored and 8 to restore it becomes 8, with 9 stored it stays 9.
// If the roll-back removed the row, it is inserted anew.
constexpr char kIdCounterRestore[] = "INSERT INTO ID_COUNTER VALUES (?, ?) ON CONFLICT (ENTITY_TYPE) "
                                     "DO UPDATE SET NEXT_ENTITY_ID = MAX(NEXT_ENTITY_ID, excluded.NEXT_ENTITY_ID)";

} // namespace

EntityIdCounterDaoImpl::EntityIdCounterDaoImpl(StatementPool *pool)
    : m_pool(pool)
{
    const PreparedSqlStatement ddl =
        UnloggedStatementRunner::perCallStatement(*m_pool->database(), QString::fromUtf8(kIdCounterTableDdl));
    UnloggedStatementRunner::exec(ddl.statement());
}

qint64 EntityIdCounterDaoImpl::nextEntityId(const EntityType &entityType)
{
    const int type = int(entityType);
    // Prepared with the first id of a type, so that a kept type's failing update is thrown from here, unlogged,
    // as its read was.
    const SqlStatement update = m_pool->statement(kIdCounterUpdate);
    std::optional<qint64> storedId;
    if (m_typesKnownSinceRollBack.contains(qint8(entityType))) {
        storedId = m_highestHandedOutIds.value(qint8(entityType)) + 1;
    } else {
        // Holds no value afterwards if the type has no row yet, which selects the insert below.
        const SqlStatement select = m_pool->statement(kIdCounterSelect);
        UnloggedStatementRunner::bind(select, type);
        storedId = UnloggedStatementRunner::findOne<std::optional<qint64>>(
            select, [](const SqlStatement &row) { return std::optional<qint64>(row.int64(0)); });
    }

    // Without a row the id is 1 and 2 is stored as the next. The second call then takes 1 + 1 = 2
    // from memory and stores 3.
    const qint64 id = storedId.value_or(1);
    if (storedId) {
        UnloggedStatementRunner::execWith(update, qint64(id + 1), type);
    } else {
        UnloggedStatementRunner::execWith(m_pool->statement(kIdCounterInsert), type, 2);
    }
    // Reached only once the write has succeeded; if it throws, memory stays unchanged and the id
    // is not handed out.
    m_typesKnownSinceRollBack.insert(qint8(entityType));
    m_highestHandedOutIds.insert(qint8(entityType), id);
    return id;
}

void EntityIdCounterDaoImpl::restoreHandedOutIds()
{
    m_typesKnownSinceRollBack.clear();
    for (auto it = m_highestHandedOutIds.cbegin(); it != m_highestHandedOutIds.cend(); ++it) {
        // The map holds the last id given, the table the next one: if 7 was the highest, 8 is
        // written.
        StatementRunner::execWith(m_pool->statement(kIdCounterRestore), int(it.key()), qint64(it.value() + 1));
    }
}

} // namespace storage_impl
