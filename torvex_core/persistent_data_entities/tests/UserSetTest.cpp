/*
 * Checks a set of users that is kept in ascending id order with one user per id, whether it is
 * built from a list or filled by insert. idsOf returns the ids in iteration order, so one
 * comparison covers both content and order. Lookups that miss give a null user, and filters give a
 * new set in the same order.
 */
#include "sets/UserSet.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// Everything except id, admin flag and name is fixed, so two users made from the same arguments
// compare equal.
User userOf(qint64 id, bool isAdmin = false, const QString &name = QStringLiteral("u"))
{
    return User(id, name, QString(), UserStatus::Active, isAdmin, UserProperties(), 1, 2);
}

QList<qint64> idsOf(const UserSet &set)
{
    QList<qint64> ids;
    for (const User &user : set) {
        ids.append(user.userId());
    }
    return ids;
}

struct UserSetBuildCase
{
    const char *name;
    QList<qint64> ids;
    QList<qint64> expected;
};

class UserSetBuildTest : public testing::TestWithParam<UserSetBuildCase>
{
};

TEST_P(UserSetBuildTest, OrdersByIdWithoutRepeats)
{
    QList<User> users;
    for (const qint64 id : GetParam().ids) {
        users.append(userOf(id));
    }
    EXPECT_EQ(idsOf(UserSet(users)), GetParam().expected);
    // Inserting one by one must end in the same state as building from the whole list: 3, 1, 3, 2
    // gives 1, 2, 3 both ways.
    UserSet inserted;
    for (const User &user : users) {
        inserted.insert(user);
    }
    EXPECT_EQ(idsOf(inserted), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserSetBuildTest,
                         testing::Values(UserSetBuildCase{"Empty", {}, {}}, UserSetBuildCase{"Unordered", {5, 9, 7}, {5, 7, 9}},
                                         UserSetBuildCase{"RepeatedId", {3, 1, 3, 2}, {1, 2, 3}},
                                         UserSetBuildCase{"NegativeBeforePositive", {4, -6, 0, -1}, {-6, -1, 0, 4}}),
                         rowName<UserSetBuildCase>);

TEST(UserSetTest, BuildingKeepsExactlyOneOfTheRepeatedUsers)
{
    const UserSet set(QList<User>{userOf(3, false, QStringLiteral("a")), userOf(1), userOf(3, false, QStringLiteral("b")),
                                  userOf(2)});
    // Which of two users with the same id survives building is left open; insert, in contrast,
    // must let the later one win.
    const QString kept = set.findUser(3).userName();
    EXPECT_TRUE(kept == QStringLiteral("a") || kept == QStringLiteral("b"));
}

TEST(UserSetTest, InsertingPresentIdReplacesTheWholeUser)
{
    // The ids hit the first, middle and last place of the sorted set, which is rebuilt for each
    // round.
    for (const qint64 id : {1, 5, 9}) {
        UserSet set(QList<User>{userOf(1), userOf(5), userOf(9)});
        const User replacement = userOf(id, true, QStringLiteral("new"));
        set.insert(replacement);
        EXPECT_EQ(set.size(), 3);
        EXPECT_EQ(set.findUser(id), replacement);
    }
}

TEST(UserSetTest, LookupAndRemoval)
{
    EXPECT_TRUE(UserSet().findUser(1).isNull());
    UserSet set(QList<User>{userOf(1), userOf(5)});
    // In sorted order 3 falls between the stored ids and 6 after the last one. A search that stops
    // at the next larger id would land on 5 or on the end, and both must count as a miss.
    EXPECT_TRUE(set.findUser(3).isNull());
    EXPECT_TRUE(set.findUser(6).isNull());
    set.remove(3);
    EXPECT_EQ(idsOf(set), (QList<qint64>{1, 5}));
    set.remove(1);
    EXPECT_EQ(idsOf(set), (QList<qint64>{5}));
    // A null user is kept under its id like any other.
    set.insert(User());
    EXPECT_EQ(idsOf(set), (QList<qint64>{0, 5}));
}

TEST(UserSetTest, Filters)
{
    const UserSet set(QList<User>{userOf(1, true), userOf(2), userOf(3, true)});
    EXPECT_EQ(idsOf(set.filterByIsAdmin(true)), (QList<qint64>{1, 3}));
    EXPECT_EQ(idsOf(set.filterByIsAdmin(false)), (QList<qint64>{2}));
    EXPECT_TRUE(UserSet(QList<User>{userOf(2)}).filterByIsAdmin(true).isEmpty());
    // Id 4 belongs to no user and is passed over without an error.
    EXPECT_EQ(idsOf(set.filterByUserIds(FlatSet<qint64>(QList<qint64>{3, 4, 1}))), (QList<qint64>{1, 3}));
    EXPECT_TRUE(set.filterByUserIds(FlatSet<qint64>()).isEmpty());
    EXPECT_TRUE(set.filterByUserIds(FlatSet<qint64>(QList<qint64>{7})).isEmpty());
    EXPECT_EQ(set.userIds().values(), (QList<qint64>{1, 2, 3}));
}

TEST(UserSetTest, Texts)
{
    EXPECT_EQ(UserSet().toString(), QStringLiteral("UserSet[]"));
    EXPECT_EQ(UserSet(QList<User>{userOf(2), userOf(-1)}).toString(), QStringLiteral("UserSet[-1, 2]"));
}

} // namespace
