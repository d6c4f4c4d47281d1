/*
 * Checks the text made from a QSqlError: the error type, then the driver text, the database text
 * and Qt's combined text, joined by "; " with empty ones left out.
 */
#include "storage_impl/SqlErrorToString.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct SqlErrorRow
{
    const char *name;
    QSqlError error;
    QString expected;
};

class SqlErrorToStringTest : public testing::TestWithParam<SqlErrorRow>
{
};

// A text that stands alone appears twice, as itself and as the combined text: "no such table: X;
// no such table: X".
TEST_P(SqlErrorToStringTest, DescribesTypeThenEachNonEmptyText)
{
    // Qt's combined text puts a blank between database and driver text unless the former ends in a
    // line break, so "database\n" gives "database\ndriver". A type without a name, such as 7, is
    // shown by its number.
    EXPECT_EQ(storage_impl::sqlErrorToString(GetParam().error), GetParam().expected);
}

// The combined text repeats both texts; the native code never appears.
INSTANTIATE_TEST_SUITE_P(
    Errors, SqlErrorToStringTest,
    testing::Values(
        SqlErrorRow{"NoError", QSqlError(), "No error occurred"},
        SqlErrorRow{"Connection", QSqlError("driver", "database", QSqlError::ConnectionError, "14"),
                    "Connection error; driver; database; database driver"},
        SqlErrorRow{"StatementDatabaseOnly", QSqlError(QString(), "no such table: X", QSqlError::StatementError, "1"),
                    "SQL statement syntax error; no such table: X; no such table: X"},
        SqlErrorRow{"TransactionDriverOnly", QSqlError("Unable to commit", QString(), QSqlError::TransactionError),
                    "Transaction failed error; Unable to commit; Unable to commit"},
        SqlErrorRow{"UnknownLineBreak", QSqlError("driver", "database\n", QSqlError::UnknownError, "19"),
                    "Unknown error; driver; database\n; database\ndriver"},
        SqlErrorRow{"OtherType", QSqlError("driver", QString(), QSqlError::ErrorType(7), "5"),
                    "QSqlError (7); driver; driver"}),
    rowName<SqlErrorRow>);

} // namespace
