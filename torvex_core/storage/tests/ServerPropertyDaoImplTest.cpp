/*
 * Checks how server properties are stored as rows of type and data, one row per type, through the
 * DAO of a real storage and, for the raw rows, through the sqlite3 program. finishTurn() comes
 * before those outside looks at written rows, because a second process sees committed rows only.
 */
#include "storage_impl/ServerPropertyDaoImpl.h"

#include "LogCapture.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "StorageFixture.h"
#include "dao/ServerPropertyDao.h"

#include <gtest/gtest.h>

namespace {

class ServerPropertyDaoImplTest : public StorageFixture
{
protected:
    ServerPropertyDao *dao() { return storage().serverPropertyDao(); }
    SqliteCli cli() const { return SqliteCli(databasePath()); }
};

TEST_F(ServerPropertyDaoImplTest, FindingAnUnsetTypeGivesNullAndWritesNothing)
{
    EXPECT_TRUE(dao()->findServerPropertyByServerPropertyType(ServerPropertyType::TorvexServerId).isNull());
    // Updating a type that has no row must not insert one, so the count below stays 0.
    dao()->updateServerProperty(ServerProperty::fromTorvexServerId("id"));
    finishTurn();
    EXPECT_EQ(cli().count("SERVER_PROPERTY"), 0);
    EXPECT_TRUE(dao()->findServerPropertyByServerPropertyType(ServerPropertyType::TorvexServerId).isNull());
}

TEST_F(ServerPropertyDaoImplTest, InsertAndUpdateBindTypeAndDataAndReadBackTheRecord)
{
    // The bytes 1 and 2 show that the data is bound as raw bytes; hex() carries them through the
    // program's text output.
    const ServerProperty first = ServerProperty::fromTorvexServerId("\x01\x02server");
    dao()->insertServerProperty(first);
    finishTurn();
    EXPECT_EQ(cli().run("SELECT TYPE, hex(DATA) FROM SERVER_PROPERTY"), "11|" + first.data().toHex().toUpper());
    EXPECT_EQ(dao()->findServerPropertyByServerPropertyType(ServerPropertyType::TorvexServerId), first);

    const ServerProperty second = ServerProperty::fromTorvexServerId("another");
    dao()->updateServerProperty(second);
    finishTurn();
    EXPECT_EQ(cli().run("SELECT TYPE, hex(DATA) FROM SERVER_PROPERTY"), "11|" + second.data().toHex().toUpper());
    EXPECT_EQ(dao()->findServerPropertyByServerPropertyType(ServerPropertyType::TorvexServerId).toTorvexServerId(),
              QByteArray("another"));
}

TEST_F(ServerPropertyDaoImplTest, ASecondInsertOfATypeFails)
{
    dao()->insertServerProperty(ServerProperty::fromTorvexServerId("a"));
    LogCapture log;
    // The type alone makes the clash: the data differs, "a" against "b".
    EXPECT_THROW(dao()->insertServerProperty(ServerProperty::fromTorvexServerId("b")), StorageException);
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

TEST_F(ServerPropertyDaoImplTest, AnUnknownStoredTypeReadsAsTheNullProperty)
{
    // The table has to exist before the other process inserts into it.
    storage();
    cli().run("INSERT INTO SERVER_PROPERTY VALUES (99, x'00')");
    LogCapture log;
    EXPECT_TRUE(dao()->findServerPropertyByServerPropertyType(ServerPropertyType::fromInt(99)).isNull());
    // The capture also covers fromInt(99) in the call above, so the count has a lower bound rather
    // than an exact value.
    EXPECT_GE(log.count(QtCriticalMsg), 1);
}

} // namespace
