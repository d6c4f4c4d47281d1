/*
 * Drives the room DAO of a real storage on a database file and looks at the same file through a
 * separate sqlite3 process. Rows the DAO wrote are compared from outside after finishTurn(), since
 * another process sees committed rows only. Other tests read back through the DAO itself, and the
 * last one goes the opposite way: the outside process plants a row that the DAO then has to read.
 */
#include "storage_impl/RoomDaoImpl.h"

#include "LogCapture.h"
#include "SqliteCli.h"
#include "StorageFixture.h"
#include "dao/RoomDao.h"
#include "dao/UserDao.h"

#include <gtest/gtest.h>

namespace {

class RoomDaoImplTest : public StorageFixture
{
protected:
    RoomDao *dao() { return storage().roomDao(); }
    SqliteCli cli() const { return SqliteCli(databasePath()); }
    // quote() tells a NULL name from an empty one, which plain output would show alike, and hex()
    // makes the blob printable.
    QString storedRooms() const
    {
        return cli().run("SELECT ROOM_ID, ROOM_TYPE, quote(ROOM_NAME), hex(PROPERTIES), CREATED_UTC_MILLIS, "
                         "LAST_MODIFIED_UTC_MILLIS FROM ROOM ORDER BY ROOM_ID");
    }
};

TEST_F(RoomDaoImplTest, InsertBindsEveryColumnAndANullNameAsNull)
{
    RoomProperties properties;
    properties.m_canUserSelfAddToThisRoom = true;
    const QString hex = properties.toByteArray().toHex().toUpper();
    dao()->insertRoom(Room(4, RoomType::Public, "Lobby", properties, 100, 200));
    dao()->insertRoom(Room(5, RoomType::Private, QString(), properties, 300, 400));
    finishTurn();
    EXPECT_EQ(storedRooms(), "4|1|'Lobby'|" + hex + "|100|200\n5|0|NULL|" + hex + "|300|400");
}

TEST_F(RoomDaoImplTest, UpdateKeepsTheStoredCreatedTime)
{
    dao()->insertRoom(Room(4, RoomType::Public, "Lobby", RoomProperties(), 100, 200));
    RoomProperties properties;
    properties.m_canUserSelfRemoveFromThisRoom = false;
    // The created time 999 must be ignored: the row keeps 100 from the insert, while the modified
    // time moves from 200 to 700.
    const Room changed(4, RoomType::Private, "Back room", properties, 999, 700);
    dao()->updateRoom(changed);
    finishTurn();
    EXPECT_EQ(storedRooms(), "4|0|'Back room'|" + properties.toByteArray().toHex().toUpper() + "|100|700");
    EXPECT_EQ(dao()->findRoomByRoomId(4), Room(4, RoomType::Private, "Back room", properties, 100, 700));
}

TEST_F(RoomDaoImplTest, ReadsAndMissingRows)
{
    EXPECT_TRUE(dao()->selectAllRooms().isEmpty());
    EXPECT_TRUE(dao()->findRoomByRoomId(1).isNull());
    // Inserted as 9, 2, 5 but expected back as 2, 9, so the list has to come in ascending id
    // order.
    for (qint64 roomId : {9, 2, 5})
        dao()->insertRoom(testRoom(roomId));
    // Rooms 3 and 4 do not exist: changing or deleting them must neither throw nor leave a row
    // behind.
    dao()->updateRoom(testRoom(3));
    dao()->deleteRoomByRoomId(4);
    dao()->deleteRoomByRoomId(5);

    QList<qint64> ids;
    for (const Room &room : dao()->selectAllRooms())
        ids.append(room.roomId());
    EXPECT_EQ(ids, QList<qint64>({2, 9}));
    EXPECT_EQ(dao()->findRoomByRoomId(9), testRoom(9));
    EXPECT_TRUE(dao()->findRoomByRoomId(5).isNull());
}

TEST_F(RoomDaoImplTest, RoomIdsCountApartFromUserIds)
{
    // With one counter for both kinds of id, this draw would push the first room id past 1.
    storage().userDao()->nextUserId();
    EXPECT_EQ(dao()->nextRoomId(), 1);
    EXPECT_EQ(dao()->nextRoomId(), 2);
}

TEST_F(RoomDaoImplTest, AnUnknownStoredTypeReadsAsTheDefaultWithALogLine)
{
    storage();
    // Type 7 has to turn up in the log line, while the name beside it is still read as stored.
    cli().run("INSERT INTO ROOM VALUES (8, 7, 'Odd', NULL, 1, 2)");
    LogCapture log;
    const Room room = dao()->findRoomByRoomId(8);
    EXPECT_EQ(room.roomType(), RoomType::Private);
    EXPECT_EQ(room.roomName(), "Odd");
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, "7")) << log.texts().join('\n').toStdString();
}

} // namespace
