/*
 * Pins down the value behaviour of Permission: the text it is turned into, its default state, and
 * its equality. Two tables of rows feed parameterized tests, one comparing toString() with a
 * literal and one comparing pairs of permissions from both sides. A plain test covers the
 * default-constructed value. The watcher tests compare whole Permission values, so they depend on
 * the rule fixed here that a reason counts as much as the flag.
 */
#include "Permission.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct PermissionTextRow
{
    // Serves as the suffix of the test name through rowName, so it must be unique within its table
    // and keep to characters GoogleTest accepts in a name.
    const char *name;
    Permission permission;
    const char *text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in a
// failure message; without it the struct would be dumped as raw bytes.
void PrintTo(const PermissionTextRow &row, std::ostream *out)
{
    *out << row.name;
}

class PermissionTextTest : public testing::TestWithParam<PermissionTextRow>
{
};

TEST_P(PermissionTextTest, ToString)
{
    EXPECT_EQ(GetParam().permission.toString(), QString::fromUtf8(GetParam().text));
}

// A full stop is added unless the reason already ends in one: "no" and "no." both give "Permission
// denied: no.". No other closing mark counts, so "Stop!" becomes "Stop!.", and the inner stop of
// "a.b c" does not replace the final one.
INSTANTIATE_TEST_SUITE_P(
    Decisions, PermissionTextTest,
    testing::Values(
        PermissionTextRow{"granted", Permission::granted(), "Permission granted."},
        PermissionTextRow{"grantedKeepsNoReason", Permission(true, QStringLiteral("ignored")), "Permission granted."},
        PermissionTextRow{"deniedWithoutReason", Permission::denied(), "Permission denied."},
        PermissionTextRow{"deniedEmptyReason", Permission::denied(QString()), "Permission denied."},
        PermissionTextRow{"deniedShortReason", Permission::denied(QStringLiteral("no")), "Permission denied: no."},
        PermissionTextRow{"deniedReasonWithFullStop", Permission::denied(QStringLiteral("no.")),
                          "Permission denied: no."},
        PermissionTextRow{"deniedNotFoundText", Permission::denied(QStringLiteral("User not found by userId=4.")),
                          "Permission denied: User not found by userId=4."},
        PermissionTextRow{"deniedReasonEndingInOtherCase", Permission::denied(QStringLiteral("Stop!")),
                          "Permission denied: Stop!."},
        PermissionTextRow{"deniedReasonWithInnerFullStop", Permission::denied(QStringLiteral("a.b c")),
                          "Permission denied: a.b c."}),
    rowName<PermissionTextRow>);

// A permission nobody has decided must read as a denial, so forgetting to set one can't grant
// anything. It equals both the factory's denial and the explicit constructor with a null reason.
TEST(PermissionTest, DefaultIsDeniedWithEmptyReason)
{
    const Permission permission;
    EXPECT_FALSE(permission.isGranted());
    EXPECT_TRUE(permission.denialReason().isEmpty());
    EXPECT_EQ(permission, Permission::denied());
    EXPECT_EQ(permission, Permission(false, QString()));
}

struct PermissionEqualityRow
{
    const char *name;
    Permission left;
    Permission right;
    bool equal;
};

void PrintTo(const PermissionEqualityRow &row, std::ostream *out)
{
    *out << row.name;
}

class PermissionEqualityTest : public testing::TestWithParam<PermissionEqualityRow>
{
};

// Both orders are compared, so an operator that treats its two sides differently fails even where
// one order gives the right answer.
TEST_P(PermissionEqualityTest, FlagAndExactReason)
{
    EXPECT_EQ(GetParam().left == GetParam().right, GetParam().equal);
    EXPECT_EQ(GetParam().right == GetParam().left, GetParam().equal);
}

// Reasons are compared character by character, so case and a final full stop matter although "no"
// and "no." have the same text form. An empty and a null QString compare equal in Qt, hence the
// denial pair with these reasons is equal too.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PermissionEqualityTest,
    testing::Values(
        PermissionEqualityRow{"bothGranted", Permission::granted(), Permission::granted(), true},
        PermissionEqualityRow{"grantedAndDenied", Permission::granted(), Permission::denied(), false},
        PermissionEqualityRow{"sameReason", Permission::denied(QStringLiteral("no")),
                              Permission::denied(QStringLiteral("no")), true},
        PermissionEqualityRow{"reasonsDifferInCase", Permission::denied(QStringLiteral("no")),
                              Permission::denied(QStringLiteral("No")), false},
        PermissionEqualityRow{"reasonsDifferInFullStop", Permission::denied(QStringLiteral("no")),
                              Permission::denied(QStringLiteral("no.")), false},
        PermissionEqualityRow{"emptyAndNullReason", Permission::denied(QLatin1String("")), Permission::denied(),
                              true},
        PermissionEqualityRow{"sameReasonOtherFlag", Permission(true, QStringLiteral("x")),
                              Permission(false, QStringLiteral("x")), false}),
    rowName<PermissionEqualityRow>);

} // namespace
