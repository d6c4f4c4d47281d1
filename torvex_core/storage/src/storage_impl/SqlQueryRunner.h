#pragma once

#include "sets/FlatSet.h"
#include "storage_impl/StorageFailure.h"
#include "sync/EntityIdToLastModifiedMap.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace storage_impl {

// The running half of every data-access operation: bind by position, execute, check, read the rows, check
// again after the last row (a failure while stepping is never a partial result), finish. Every failure is
// logged and thrown with the calling operation's location.
class SqlQueryRunner
{
public:
    template <typename... Values>
    static void bind(QSqlQuery *query, const Values &...values)
    {
        int position = 0;
        (query->bindValue(position++, QVariant::fromValue(values)), ...);
    }

    // A statement built per call: a new forward-only query of the connection, never pooled.
    static QSqlQuery perCallQuery(const QSqlDatabase &database, const QString &sql,
                                  const SourceLocation &location = SourceLocation::current())
    {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            StorageFailure::check(query, location);
        return query;
    }

    static void exec(QSqlQuery *query, const SourceLocation &location = SourceLocation::current())
    {
        query->exec();
        StorageFailure::check(*query, location);
    }

    // The entity of the first row, or the default (null) entity when there is none.
    template <typename Entity, typename FromRow>
    static Entity findOne(QSqlQuery *query, FromRow fromRow, const SourceLocation &location = SourceLocation::current())
    {
        exec(query, location);
        Entity entity;
        if (query->next())
            entity = fromRow(*query);
        return finished(query, entity, location);
    }

    // Every row inserted into the set, in row order.
    template <typename Set, typename FromRow>
    static Set selectSet(QSqlQuery *query, FromRow fromRow, const SourceLocation &location = SourceLocation::current())
    {
        exec(query, location);
        Set set;
        while (query->next())
            set.insert(fromRow(*query));
        return finished(query, set, location);
    }

    template <typename Entity, typename FromRow>
    static QList<Entity> selectList(QSqlQuery *query, FromRow fromRow,
                                    const SourceLocation &location = SourceLocation::current())
    {
        exec(query, location);
        QList<Entity> list;
        while (query->next())
            list.append(fromRow(*query));
        return finished(query, list, location);
    }

    // The first column of every row.
    static FlatSet<qint64> selectIds(QSqlQuery *query, const SourceLocation &location = SourceLocation::current())
    {
        exec(query, location);
        QList<qint64> ids;
        while (query->next())
            ids.append(query->value(0).toLongLong());
        return finished(query, FlatSet<qint64>(ids), location);
    }

    // Every row handed to the reader, in row order.
    template <typename ReadRow>
    static void forEachRow(QSqlQuery *query, ReadRow readRow, const SourceLocation &location = SourceLocation::current())
    {
        exec(query, location);
        while (query->next())
            readRow(*query);
        finished(query, true, location);
    }

    enum class IdOrder { Ascending, Descending };

    // Id and last-modified time of every row. The map is a sorted list, so it is filled in ascending id order
    // (rows that come newest first are turned round) and every insertion appends. Clients sync against the
    // map, so a failure while stepping throws rather than giving part of it.
    static EntityIdToLastModifiedMap selectIdToLastModifiedMap(
        QSqlQuery *query, IdOrder rowOrder = IdOrder::Ascending,
        const SourceLocation &location = SourceLocation::current())
    {
        QList<EntityIdToLastModifiedMap::Entry> entries;
        forEachRow(
            query,
            [&entries](const QSqlQuery &row) {
                entries.append({row.value(0).toLongLong(), row.value(1).toLongLong()});
            },
            location);
        EntityIdToLastModifiedMap map;
        map.reserve(entries.size());
        if (rowOrder == IdOrder::Descending) {
            for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry)
                map.insert(entry->entityId, entry->lastModifiedUtcMillis);
        } else {
            for (const auto &entry : entries)
                map.insert(entry.entityId, entry.lastModifiedUtcMillis);
        }
        return map;
    }

    // The first column of the first row (a count, a time), or the given value without a row.
    static qint64 selectValue(QSqlQuery *query, qint64 valueWithoutRow,
                              const SourceLocation &location = SourceLocation::current())
    {
        exec(query, location);
        const qint64 value = query->next() ? query->value(0).toLongLong() : valueWithoutRow;
        return finished(query, value, location);
    }

private:
    template <typename Result>
    static Result finished(QSqlQuery *query, Result result, const SourceLocation &location)
    {
        StorageFailure::check(*query, location);
        query->finish();
        return result;
    }
};

} // namespace storage_impl
