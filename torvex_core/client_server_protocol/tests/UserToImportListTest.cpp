/*
 * Feeds damaged serialized lists and records to the readers of UserToImport and checks that a
 * failed read returns false, logs nothing and leaves the target as it was. The list cases are rows
 * of a parameterized test; the reader of a single record gets the same checks in a plain test. A
 * last test pins what a default-constructed record holds.
 */
#include "values/UserToImport.h"

#include "EntitySerializerTestSupport.h"
#include "ItemLists.h"
#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

using client_server_protocol::UserToImport;
using entity_samples::userToImport;

namespace {

// A damaged import must fail as a whole rather than read as fewer or nameless users. None of these readers
// logs: the request that carries the bytes reports them.
struct DamagedImportRow
{
    std::string name;
    // Called in the test body, so a row's bytes are built when its test runs, not while the rows
    // are listed.
    std::function<QByteArray()> bytes;
};

class UserToImportDamagedListTest : public testing::TestWithParam<DamagedImportRow>
{
};

TEST_P(UserToImportDamagedListTest, FailsWithoutLogAndKeepsTheTarget)
{
    const QByteArray bytes = GetParam().bytes();
    // The target starts with one recognisable user, so a reader that cleared or partly filled it
    // before failing would be caught by the comparison.
    const QList<UserToImport> before{userToImport("kept")};
    QList<UserToImport> target = before;
    LogCapture log;
    EXPECT_FALSE(UserToImport::fromByteArray(bytes, &target));
    EXPECT_EQ(target, before);
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lists, UserToImportDamagedListTest,
    testing::Values(
        DamagedImportRow{"BytesThatAreNoList", [] { return QByteArray::fromHex("1a05000000"); }},
        DamagedImportRow{"SecondItemIsAnInt64",
                         [] {
                             return argListBytes([](ArgList &args) {
                                 // The first record is whole: a reader that stopped at the bad
                                 // item and kept what it had would return one user and pass for a
                                 // success.
                                 args.addByteArray(userToImport().toByteArray());
                                 args.addInt64(7);
                             });
                         }},
        DamagedImportRow{"FirstItemIsAString",
                         [] { return argListBytes([](ArgList &args) { args.addString("bob"); }); }},
        DamagedImportRow{"SecondRecordLacksModeratedRooms",
                         [] {
                             return argListBytes([](ArgList &args) {
                                 args.addByteArray(userToImport().toByteArray());
                                 // Six items are kept, so the seventh, the moderated rooms, is
                                 // absent. A short record counts as damage, not as an empty room
                                 // list.
                                 args.addByteArray(firstItems(userToImport().toByteArray(), 6).toByteArray());
                             });
                         }},
        DamagedImportRow{"RecordWithStatusAsBool",
                         [] {
                             return argListBytes([](ArgList &args) {
                                 // The bool lands third, where the status belongs. The record also
                                 // ends there, so it is short as well as mistyped.
                                 ArgList record = firstItems(userToImport().toByteArray(), 2);
                                 record.addBool(true);
                                 args.addByteArray(record.toByteArray());
                             });
                         }},
        DamagedImportRow{"RecordThatIsNoList",
                         [] { return argListBytes([](ArgList &args) { args.addByteArray(QByteArray::fromHex("ff")); }); }}),
    rowName<UserToImportDamagedListTest::ParamType>);

TEST(UserToImportTest, RecordReaderFailsSilentlyAndKeepsTheTarget)
{
    const UserToImport before = userToImport("kept");
    UserToImport target = before;
    LogCapture log;
    EXPECT_FALSE(UserToImport::fromByteArray(firstItems(userToImport().toByteArray(), 6).toByteArray(), &target));
    // Both failures share one target, so the comparison below covers a short record and bytes that
    // are no list.
    EXPECT_FALSE(UserToImport::fromByteArray(QByteArray::fromHex("ff"), &target));
    EXPECT_EQ(target, before);
    EXPECT_EQ(log.count(), 0);
}

TEST(UserToImportTest, DefaultRecordIsNullActiveAndEmpty)
{
    const UserToImport record;
    EXPECT_TRUE(record.isNull());
    EXPECT_EQ(record.status(), UserStatus::Active);
    EXPECT_FALSE(record.isAdmin());
    EXPECT_TRUE(record.userName().isEmpty());
    EXPECT_TRUE(record.password().isEmpty());
    EXPECT_TRUE(record.roomIds().isEmpty());
    EXPECT_TRUE(record.moderatedRoomIds().isEmpty());
    EXPECT_EQ(record.properties(), UserProperties());
    // A null record serializes to no bytes at all, not to a list of empty items.
    EXPECT_TRUE(record.toByteArray().isEmpty());
}

} // namespace
