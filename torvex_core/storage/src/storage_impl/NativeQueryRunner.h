#pragma once

#include "storage_impl/StorageFailure.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sqlite3.h>

#include <type_traits>

namespace storage_impl {

// SqlQueryRunner for a pool's native statement: bind by position, step every row, check after the last row (a
// failure while stepping is never a partial result), reset, so that no read lock stays. Values are read and
// bound as Qt's driver does, and a failure is logged and thrown with the text that the driver gives for it, so
// that a DAO stores and reads the same rows and fails the same way on either path.
class NativeQueryRunner
{
public:
    // A statement and the place of the call that names it, so that a failure to bind is raised from the
    // caller's place as well: a parameter pack leaves no room for a defaulted location after it.
    struct CalledStatement
    {
        CalledStatement(sqlite3_stmt *statement, const SourceLocation &location = SourceLocation::current())
            : statement(statement)
            , location(location)
        {
        }

        sqlite3_stmt *statement;
        SourceLocation location;
    };

    // Only these bind: any other type would convert silently, a double or a bool into an integer.
    template <typename Value>
    static constexpr bool isBindable = std::is_same_v<Value, int> || std::is_same_v<Value, qint64>
                                       || std::is_same_v<Value, QString> || std::is_same_v<Value, QByteArray>;

    // Every placeholder is bound anew, so that none keeps the value of an earlier run; another number of values
    // fails as the driver's count check does. Text and bytes are copied: no binding outlives its caller's value.
    template <typename... Values>
        requires(isBindable<Values> && ...)
    static void bind(CalledStatement called, const Values &...values)
    {
        checkCount(called, int(sizeof...(Values)));
        int position = 0;
        (checkBound(called, bindValue(called.statement, ++position, values)), ...);
    }

    // A write of one row, or of none.
    static void exec(sqlite3_stmt *statement, const SourceLocation &location = SourceLocation::current())
    {
        const Reset reset{statement};
        checkDone(statement, sqlite3_step(statement), location);
    }

    // The entity of the first row, or the default (null) entity when there is none.
    template <typename Entity, typename FromRow>
    static Entity findOne(sqlite3_stmt *statement, FromRow fromRow,
                          const SourceLocation &location = SourceLocation::current())
    {
        const Reset reset{statement};
        const int status = sqlite3_step(statement);
        if (status == SQLITE_ROW)
            return fromRow(statement);
        checkDone(statement, status, location);
        return Entity();
    }

    // Every row inserted into the set, in row order.
    template <typename Set, typename FromRow>
    static Set selectSet(sqlite3_stmt *statement, FromRow fromRow,
                         const SourceLocation &location = SourceLocation::current())
    {
        const Reset reset{statement};
        Set set;
        int status = SQLITE_ROW;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW)
            set.insert(fromRow(statement));
        checkDone(statement, status, location);
        return set;
    }

    // A text column as Qt's driver reads it: SQLite's UTF-16 form, a null text for NULL. Both readers take the
    // pointer first and then the size of that form, as SQLite asks.
    static QString text(sqlite3_stmt *row, int column)
    {
        const auto *letters = static_cast<const QChar *>(sqlite3_column_text16(row, column));
        return QString(letters, sqlite3_column_bytes16(row, column) / qsizetype(sizeof(QChar)));
    }

    static QByteArray bytes(sqlite3_stmt *row, int column)
    {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(row, column));
        return QByteArray(data, sqlite3_column_bytes(row, column));
    }

private:
    struct Reset
    {
        sqlite3_stmt *statement;
        ~Reset() { sqlite3_reset(statement); }
    };

    static int bindValue(sqlite3_stmt *statement, int position, int value)
    {
        return sqlite3_bind_int(statement, position, value);
    }

    static int bindValue(sqlite3_stmt *statement, int position, qint64 value)
    {
        return sqlite3_bind_int64(statement, position, value);
    }

    // A null text binds NULL, as the driver binds it: it never equals a stored empty name.
    static int bindValue(sqlite3_stmt *statement, int position, const QString &value)
    {
        if (value.isNull())
            return sqlite3_bind_null(statement, position);
        return sqlite3_bind_text16(statement, position, value.utf16(), int(value.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }

    // As for text: null bytes bind NULL, empty ones an empty blob.
    static int bindValue(sqlite3_stmt *statement, int position, const QByteArray &value)
    {
        if (value.isNull())
            return sqlite3_bind_null(statement, position);
        return sqlite3_bind_blob(statement, position, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }

    static void checkCount(const CalledStatement &called, int valueCount);
    static void checkBound(const CalledStatement &called, int status);
    static void checkDone(sqlite3_stmt *statement, int status, const SourceLocation &location);
};

} // namespace storage_impl
