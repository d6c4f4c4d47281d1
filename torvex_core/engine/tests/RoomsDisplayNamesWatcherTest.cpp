/*
 * Checks what the watcher calls a room for a given viewer, and whom it tells when that name
 * changes. SetUp writes users, rooms and relations straight through the DAOs; the tests then ask
 * roomDisplayName, change data through the engines and compare the roomDisplayNameChanged signals,
 * which pairs() turns into room and user ids. The asking has to come first: a change is announced
 * for names asked for before it, so a test that skips the question sees no signal.
 */
#include "EngineFixture.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "RoomsDisplayNamesWatcher.h"
#include "RowName.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "dao/RoomDao.h"
#include "dao/UserDao.h"
#include "rooms/Room.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Pair = std::pair<qint64, qint64>;

// Users 1 Ann, 2 Ben, 3 Cid (by nickname) and 4 with neither nickname nor names. Private room 10 of Ann and
// Ben; public room 20 named blanks only, with Ann and Cid; public room 30 "Lobby" with Ann, Ben and Cid;
// private room 40 of Ann alone; public room 50 without a name, with user 4.
class RoomsDisplayNamesWatcherTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        // Indexed by user id minus one, so id 4 takes the empty string and its room has to fall
        // back on the user name "user4" built in userWithNickname.
        const char *nicknames[] = {"Ann", "Ben", "Cid", ""};
        for (qint64 userId = 1; userId <= 4; ++userId)
            writer().userDao()->insertUser(userWithNickname(userId, QString::fromLatin1(nicknames[userId - 1])));
        addRoom(10, RoomType::Private, "");
        addRoom(20, RoomType::Public, "   ");
        addRoom(30, RoomType::Public, "Lobby");
        addRoom(40, RoomType::Private, "");
        addRoom(50, RoomType::Public, "");
        // User id first, room id second: the reverse of the pairs read from the signals, where the
        // room comes first.
        const qint64 relations[][2] = {{1, 10}, {2, 10}, {1, 20}, {3, 20}, {1, 30}, {2, 30}, {3, 30}, {1, 40}, {4, 50}};
        for (const auto &row : relations)
            addRelation(row[0], row[1]);
        finishTurn();
    }

    static User userWithNickname(qint64 userId, const QString &nickname)
    {
        UserProperties properties;
        properties.m_nickname = nickname;
        return User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("v"), UserStatus::Active, false,
                    properties, 1, 1);
    }

    void addRoom(qint64 roomId, RoomType roomType, const char *name)
    {
        writer().roomDao()->insertRoom(Room(roomId, roomType, QString::fromLatin1(name), RoomProperties(), 1, 1));
    }

    RoomsDisplayNamesWatcher *watcher() { return RoomsDisplayNamesWatcher::instance(&engine()); }

    static QList<Pair> pairs(const QSignalSpy &spy)
    {
        QList<Pair> result;
        for (const QList<QVariant> &arguments : spy)
            result.append({arguments.at(0).toLongLong(), arguments.at(1).toLongLong()});
        return result;
    }
};

// The tests call watcher() anew at each step and rely on names kept between the calls, so
// instance() has to hand back the same object for the same engine.
TEST_F(RoomsDisplayNamesWatcherTest, OneWatcherPerEngineAsItsChild)
{
    RoomsDisplayNamesWatcher *first = watcher();
    EXPECT_EQ(watcher(), first);
    EXPECT_EQ(first->parent(), &engine());
    EXPECT_EQ(first->objectName(), QStringLiteral("RoomsDisplayNamesWatcher::instance"));
    // Another object of that name is not taken for the watcher.
    QObject impostor(&engine());
    // The object lives on the stack with the engine as parent. Its destructor at the end of the
    // test takes it off the engine's children, so the engine does not delete it.
    impostor.setObjectName(first->objectName());
    EXPECT_EQ(watcher(), first);
}

struct NameRow
{
    const char *name;
    qint64 roomId;
    qint64 myUserId;
    const char *displayName;
};

// googletest finds this overload through the namespace of the row type and prints the case name in
// failures; without it the raw bytes of the struct would be shown.
void PrintTo(const NameRow &row, std::ostream *out)
{
    *out << row.name;
}

class RoomsDisplayNameTest : public RoomsDisplayNamesWatcherTest, public testing::WithParamInterface<NameRow>
{
};

// The same question is put twice, so that the name computed first and the answer given after it
// must agree, and neither may log a line.
TEST_P(RoomsDisplayNameTest, NamesPerViewer)
{
    const NameRow &row = GetParam();
    LogCapture log;
    EXPECT_EQ(watcher()->roomDisplayName(row.roomId, row.myUserId), QString::fromLatin1(row.displayName));
    EXPECT_EQ(watcher()->roomDisplayName(row.roomId, row.myUserId), QString::fromLatin1(row.displayName));
    EXPECT_EQ(log.count(), 0);
}

// A private room shows its other members: room 10 is "Ben" to user 1, but user 3, who is not in
// it, gets both names. Room 20 has a name of blanks, which counts as none, so its members are
// listed. Room 40 has nobody but the viewer, which leaves the id.
INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomsDisplayNameTest,
    testing::Values(NameRow{"privateShowsTheOtherToAnn", 10, 1, "Ben"}, NameRow{"privateShowsTheOtherToBen", 10, 2, "Ann"},
                    NameRow{"privateToAnOutsiderShowsBoth", 10, 3, "Ann, Ben"},
                    NameRow{"blankPublicNameShowsEveryMember", 20, 1, "Ann, Cid"},
                    NameRow{"namedPublicRoomUntrimmedName", 30, 2, "Lobby"},
                    NameRow{"privateRoomOfOneIsItsId", 40, 1, "40"},
                    NameRow{"memberWithoutNicknameByUserName", 50, 1, "user4"}),
    rowName<NameRow>);

TEST_F(RoomsDisplayNamesWatcherTest, AMissingRoomIsNamedByItsIdEachTimeWithTheLine)
{
    LogCapture log;
    EXPECT_EQ(watcher()->roomDisplayName(99, 1), QStringLiteral("99"));
    EXPECT_EQ(watcher()->roomDisplayName(99, 1), QStringLiteral("99"));
    // Two equal lines for two questions: the fallback "99" is not kept, and the room is looked up
    // again each time.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList(2, QStringLiteral("\"Room not found by roomId=99.\"")));
}

TEST_F(RoomsDisplayNamesWatcherTest, ANicknameChangeAnnouncesOnlyTheKeptNamesThatChange)
{
    watcher()->roomDisplayName(10, 1);
    watcher()->roomDisplayName(20, 1);
    watcher()->roomDisplayName(30, 1);
    QSignalSpy changed(watcher(), &RoomsDisplayNamesWatcher::roomDisplayNameChanged);

    // The spy is read right after this call with no event loop run in between, so the signal has
    // to be sent before updateUser returns.
    engine().userEngine()->updateUser(userWithNickname(2, QStringLiteral("Benny")));

    // Ben's own view of room 10 was never asked for; room 20 is not his, room 30 keeps its name.
    EXPECT_EQ(pairs(changed), QList<Pair>{Pair(10, 1)});
    EXPECT_EQ(watcher()->roomDisplayName(10, 1), QStringLiteral("Benny"));

    changed.clear();
    // The same nickname again leaves the name of room 10 at "Benny", and an unchanged name is not
    // announced.
    engine().userEngine()->updateUser(userWithNickname(2, QStringLiteral("Benny")));
    EXPECT_TRUE(changed.isEmpty());
}

TEST_F(RoomsDisplayNamesWatcherTest, JoiningAndLeavingAnUnnamedPublicRoomRenamesItForTheOthers)
{
    EXPECT_EQ(watcher()->roomDisplayName(20, 1), QStringLiteral("Ann, Cid"));
    QSignalSpy changed(watcher(), &RoomsDisplayNamesWatcher::roomDisplayNameChanged);

    engine().userToRoomRelationEngine()->createUserToRoomRelation(relation(2, 20));
    // Cid is a member too, but never asked for the name of room 20, so Ann alone is told.
    EXPECT_EQ(pairs(changed), QList<Pair>{Pair(20, 1)});
    EXPECT_EQ(watcher()->roomDisplayName(20, 1), QStringLiteral("Ann, Ben, Cid"));
    EXPECT_EQ(watcher()->roomDisplayName(20, 2), QStringLiteral("Ann, Ben, Cid"));

    changed.clear();
    engine().userToRoomRelationEngine()->deleteUserToRoomRelation(2, 20);
    // Ben's kept name goes without a signal; he is no member to tell.
    EXPECT_EQ(pairs(changed), QList<Pair>{Pair(20, 1)});
    EXPECT_EQ(watcher()->roomDisplayName(20, 1), QStringLiteral("Ann, Cid"));
    EXPECT_EQ(watcher()->roomDisplayName(20, 2), QStringLiteral("Ann, Cid"));
}

TEST_F(RoomsDisplayNamesWatcherTest, RenamingAPublicRoomAnnouncesItToEveryAskingMemberInDescendingOrder)
{
    // The asking order 1, 3, 2 differs from the expected signal order 3, 2, 1, so the test can
    // tell descending ids from the order of asking.
    for (qint64 userId : {1, 3, 2})
        watcher()->roomDisplayName(30, userId);
    QSignalSpy changed(watcher(), &RoomsDisplayNamesWatcher::roomDisplayNameChanged);
    QStringList namesSeenBySlot;
    QObject::connect(watcher(), &RoomsDisplayNamesWatcher::roomDisplayNameChanged, [&](qint64 roomId, qint64 userId) {
        // Asking again from within the slot must give the new name, so the watcher has to drop or
        // replace the old one before it sends the signal.
        namesSeenBySlot.append(watcher()->roomDisplayName(roomId, userId));
    });

    engine().roomEngine()->updateRoom(Room(30, RoomType::Public, QStringLiteral(" Hall "), RoomProperties(), 1, 2));

    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(pairs(changed), (QList<Pair>{Pair(30, 3), Pair(30, 2), Pair(30, 1)}));
    EXPECT_EQ(namesSeenBySlot, QStringList(3, QStringLiteral(" Hall ")));
}

TEST_F(RoomsDisplayNamesWatcherTest, ADeletedRoomIsForgottenAndComputedAnew)
{
    EXPECT_EQ(watcher()->roomDisplayName(30, 1), QStringLiteral("Lobby"));
    QSignalSpy changed(watcher(), &RoomsDisplayNamesWatcher::roomDisplayNameChanged);
    LogCapture log;
    engine().roomEngine()->deleteRoom(30);
    EXPECT_TRUE(changed.isEmpty());
    // Lines logged by the deletion itself are dropped, so that the comparison below sees just what
    // the next question logs.
    log.clear();
    EXPECT_EQ(watcher()->roomDisplayName(30, 1), QStringLiteral("30"));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("\"Room not found by roomId=30.\"")});
}

} // namespace
