#pragma once

#include "sets/FlatSet.h"
#include "storage_impl/PreparedSqlStatement.h"
#include "storage_impl/SqlErrorToString.h"
#include "storage_impl/SqlStatement.h"
#include "storage_impl/StorageFailure.h"
#include "sync/EntityIdToLastModifiedMap.h"

#include <QList>
#include <QString>

#include <type_traits>

class QSqlDatabase;

namespace storage_impl {

// Where every statement of the storage runs, pooled or built per call: bind by position, step every row, check
// after the last row (a failure while stepping is never a partial result), reset, so that no read lock stays.
// Rows are mapped by one function per entity over a SqlStatement. A failure is raised through the policy with
// the driver's words and the calling operation's location.
template <typename Failure>
class BasicStatementRunner
{
public:
    // A statement and the place of the call that names it, so that a failure to bind is raised from the
    // caller's place as well: a parameter pack leaves no room for a defaulted location after it.
    struct CalledStatement
    {
        CalledStatement(SqlStatement statement, const SourceLocation &location = SourceLocation::current())
            : statement(statement)
            , location(location)
        {
        }

        SqlStatement statement;
        SourceLocation location;
    };

    // Only these bind: any other type would convert silently, a double or a bool into an integer.
    template <typename Value>
    static constexpr bool isBindable = std::is_same_v<Value, int> || std::is_same_v<Value, qint64>
                                       || std::is_same_v<Value, QString> || std::is_same_v<Value, QByteArray>;

    // Every placeholder is bound anew, so that none keeps the value of an earlier run; another number of values
    // fails as the driver's count check does.
    template <typename... Values>
        requires(isBindable<Values> && ...)
    static void bind(CalledStatement called, const Values &...values)
    {
        run(called.location, [&] {
            called.statement.checkParameterCount(int(sizeof...(Values)));
            int position = 0;
            (called.statement.bind(position++, values), ...);
        });
    }

    // A write with its values, bound without a copy: the values, temporaries of the call too, outlive the run,
    // after which the statement is reset and its bindings cleared.
    template <typename... Values>
        requires(isBindable<Values> && ...)
    static void execWith(CalledStatement called, const Values &...values)
    {
        struct ClearBindings
        {
            SqlStatement statement;
            ~ClearBindings() { statement.clearBindings(); }
        } const clear{called.statement};
        run(called.location, [&] {
            called.statement.checkParameterCount(int(sizeof...(Values)));
            int position = 0;
            (called.statement.bindUncopied(position++, values), ...);
            called.statement.execute();
        });
    }

    // A statement built per call (an "IN (" list of typed integers): prepared on the connection, finalized by
    // the caller's scope, never pooled.
    static PreparedSqlStatement perCallStatement(const QSqlDatabase &database, const QString &sql,
                                                 const SourceLocation &location = SourceLocation::current())
    {
        PreparedSqlStatement prepared(SqlStatement::connectionHandle(database), sql.toUtf8());
        if (prepared.isNull())
            Failure::raise(sqlErrorToString(prepared.prepareError()), location);
        return prepared;
    }

    // A write, or any statement whose rows are not read.
    static void exec(SqlStatement statement, const SourceLocation &location = SourceLocation::current())
    {
        run(location, [&] { statement.execute(); });
    }

    // The entity of the first row, or the default (null) entity when there is none.
    template <typename Entity, typename FromRow>
    static Entity findOne(SqlStatement statement, FromRow fromRow,
                          const SourceLocation &location = SourceLocation::current())
    {
        Entity entity;
        forRows(statement, location, [&] {
            entity = fromRow(statement);
            return false;
        });
        return entity;
    }

    // Every row inserted into the set, in row order.
    template <typename Set, typename FromRow>
    static Set selectSet(SqlStatement statement, FromRow fromRow,
                         const SourceLocation &location = SourceLocation::current())
    {
        Set set;
        forEachRow(statement, [&](const SqlStatement &row) { set.insert(fromRow(row)); }, location);
        return set;
    }

    template <typename Entity, typename FromRow>
    static QList<Entity> selectList(SqlStatement statement, FromRow fromRow,
                                    const SourceLocation &location = SourceLocation::current())
    {
        QList<Entity> list;
        forEachRow(statement, [&](const SqlStatement &row) { list.append(fromRow(row)); }, location);
        return list;
    }

    // The first column of every row.
    static FlatSet<qint64> selectIds(SqlStatement statement, const SourceLocation &location = SourceLocation::current())
    {
        QList<qint64> ids;
        forEachRow(statement, [&](const SqlStatement &row) { ids.append(row.int64(0)); }, location);
        return FlatSet<qint64>(ids);
    }

    // Every row handed to the reader, in row order.
    template <typename ReadRow>
    static void forEachRow(SqlStatement statement, ReadRow readRow,
                           const SourceLocation &location = SourceLocation::current())
    {
        forRows(statement, location, [&] {
            readRow(std::as_const(statement));
            return true;
        });
    }

    enum class IdOrder { Ascending, Descending };

    // Id and last-modified time of every row. The map is a sorted list, so it is filled in ascending id order
    // (rows that come newest first are turned round) and every insertion appends. Clients sync against the
    // map, so a failure while stepping throws rather than giving part of it.
    static EntityIdToLastModifiedMap
    selectIdToLastModifiedMap(SqlStatement statement, IdOrder rowOrder = IdOrder::Ascending,
                              const SourceLocation &location = SourceLocation::current())
    {
        QList<EntityIdToLastModifiedMap::Entry> entries;
        forEachRow(
            statement, [&entries](const SqlStatement &row) { entries.append({row.int64(0), row.int64(1)}); },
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
    static qint64 selectValue(SqlStatement statement, qint64 valueWithoutRow,
                              const SourceLocation &location = SourceLocation::current())
    {
        qint64 value = valueWithoutRow;
        forRows(statement, location, [&] {
            value = statement.int64(0);
            return false;
        });
        return value;
    }

private:
    // Steps while the row handler asks for more, then resets; a failure in either raises through the policy.
    template <typename OnRow>
    static void forRows(SqlStatement statement, const SourceLocation &location, OnRow onRow)
    {
        struct Reset
        {
            SqlStatement statement;
            ~Reset() { statement.reset(); }
        } const reset{statement};
        run(location, [&] {
            while (statement.step()) {
                if (!onRow())
                    return;
            }
        });
    }

    template <typename Work>
    static void run(const SourceLocation &location, Work work)
    {
        try {
            work();
        } catch (const QSqlError &error) {
            Failure::raise(sqlErrorToString(error), location);
        }
    }
};

// Failures logged at Critical where they are raised.
struct LoggedStorageFailure
{
    [[noreturn]] static void raise(const QString &message, const SourceLocation &location)
    {
        StorageFailure::raise(message, location);
    }
};

// Failures that the caller logs, or that need no log entry.
struct UnloggedStorageFailure
{
    [[noreturn]] static void raise(const QString &message, const SourceLocation &location)
    {
        StorageFailure::raiseUnlogged(message, location);
    }
};

using StatementRunner = BasicStatementRunner<LoggedStorageFailure>;
using UnloggedStatementRunner = BasicStatementRunner<UnloggedStorageFailure>;

} // namespace storage_impl
