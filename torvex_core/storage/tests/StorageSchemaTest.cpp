/*
 * Checks the database file the storage layer creates, mostly by reading it from outside through
 * the sqlite3 program and not through the storage's own calls. One list of expected tables serves
 * twice: table by table for the text and columns, and as a whole for the order of creation. The
 * foreign key rows share one set of planted parents and children, try a single forbidden write
 * against it, and then compare an exception, a log line and row counts. The storage has to be
 * opened before the outside program looks at the file, and finishTurn() stands between the writes
 * and the outside reads.
 */
#include "LogCapture.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "StorageFixture.h"
#include "dao/AttachmentDownloadTaskDao.h"
#include "dao/AttachmentUploadTaskDao.h"
#include "dao/LocalDataItemDao.h"
#include "dao/RoomDao.h"
#include "dao/UserDao.h"
#include "dao/UserPictureDao.h"
#include "dao/UserSessionSnapshotDao.h"
#include "dao/UserToRoomRelationDao.h"

#include <gtest/gtest.h>

// The schema is the file format: rows are read by column position, so each table's text and column order are
// pinned here against texts written out by hand.

namespace {

// One expected table. The place of an entry in the list counts as well as its text, because the
// order test joins the names as they stand.
struct TableRow
{
    // Goes unescaped into quoted SQL and also becomes the suffix of the test's name, so it must
    // keep to letters, digits and underscores.
    const char *table;
    // As SQLite keeps it: the creating statement without "IF NOT EXISTS ".
    const char *sql;
    // Names joined by a comma without a space, the form group_concat(name, ',') gives.
    const char *columns;
};

// Entries stand in the order of creation, and a table comes after those its foreign keys name:
// USER and ROOM before TEXT_MESSAGE, TEXT_MESSAGE before ATTACHMENT, ATTACHMENT before the two
// task tables. A new table needs an entry at its own position, or the order test fails.
const TableRow kTableRows[] = {
    {"ID_COUNTER", "CREATE TABLE ID_COUNTER (ENTITY_TYPE INTEGER PRIMARY KEY, NEXT_ENTITY_ID INTEGER)",
     "ENTITY_TYPE,NEXT_ENTITY_ID"},
    {"USER",
     "CREATE TABLE USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT NULL, PASSWORD_HASH TEXT NOT NULL, "
     "ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT NULL, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT "
     "NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)",
     "USER_ID,USER_NAME,PASSWORD_HASH,ACCOUNT_STATUS,IS_ADMIN,PROPERTIES,CREATED_UTC_MILLIS,LAST_MODIFIED_UTC_MILLIS"},
    {"USER_PICTURE",
     "CREATE TABLE USER_PICTURE (USER_ID INTEGER PRIMARY KEY, IMAGE_DATA BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS "
     "INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))",
     "USER_ID,IMAGE_DATA,PROPERTIES,CREATED_UTC_MILLIS,LAST_MODIFIED_UTC_MILLIS"},
    {"ROOM",
     "CREATE TABLE ROOM (ROOM_ID INTEGER PRIMARY KEY, ROOM_TYPE INTEGER NOT NULL, ROOM_NAME TEXT, PROPERTIES BLOB, "
     "CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)",
     "ROOM_ID,ROOM_TYPE,ROOM_NAME,PROPERTIES,CREATED_UTC_MILLIS,LAST_MODIFIED_UTC_MILLIS"},
    {"USER_TO_ROOM_RELATION",
     "CREATE TABLE USER_TO_ROOM_RELATION (USER_ID INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, PROPERTIES BLOB, "
     "PRIMARY KEY (USER_ID, ROOM_ID), FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) "
     "REFERENCES ROOM (ROOM_ID))",
     "USER_ID,ROOM_ID,PROPERTIES"},
    {"TEXT_MESSAGE",
     "CREATE TABLE TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY KEY, USER_ID INTEGER NOT NULL, ROOM_ID INTEGER NOT "
     "NULL, PARENT_TEXT_MESSAGE_ID INTEGER NOT NULL, TEXT_MESSAGE_TYPE INTEGER NOT NULL, TEXT_MARKUP_TYPE INTEGER NOT "
     "NULL, TEXT_MESSAGE_TEXT TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS "
     "INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) REFERENCES ROOM "
     "(ROOM_ID))",
     "TEXT_MESSAGE_ID,USER_ID,ROOM_ID,PARENT_TEXT_MESSAGE_ID,TEXT_MESSAGE_TYPE,TEXT_MARKUP_TYPE,TEXT_MESSAGE_TEXT,"
     "PROPERTIES,CREATED_UTC_MILLIS,LAST_MODIFIED_UTC_MILLIS"},
    {"ATTACHMENT",
     "CREATE TABLE ATTACHMENT (ATTACHMENT_ID INTEGER PRIMARY KEY, TEXT_MESSAGE_ID INTEGER NOT NULL, ROOM_ID INTEGER "
     "NOT NULL, ATTACHMENT_STATE INTEGER NOT NULL, FILE_NAME TEXT, FILE_SIZE INTEGER NOT NULL, FILE_CHECKSUM BLOB, "
     "PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY "
     "(TEXT_MESSAGE_ID) REFERENCES TEXT_MESSAGE (TEXT_MESSAGE_ID), FOREIGN KEY (ROOM_ID) REFERENCES ROOM (ROOM_ID))",
     "ATTACHMENT_ID,TEXT_MESSAGE_ID,ROOM_ID,ATTACHMENT_STATE,FILE_NAME,FILE_SIZE,FILE_CHECKSUM,PROPERTIES,"
     "CREATED_UTC_MILLIS,LAST_MODIFIED_UTC_MILLIS"},
    {"ATTACHMENT_UPLOAD_TASK",
     "CREATE TABLE ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, FILE_PATH_NAME TEXT, STATE INTEGER NOT "
     "NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))",
     "ATTACHMENT_ID,FILE_PATH_NAME,STATE"},
    {"ATTACHMENT_DOWNLOAD_TASK",
     "CREATE TABLE ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, FILE_PATH_NAME TEXT, STATE INTEGER "
     "NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))",
     "ATTACHMENT_ID,FILE_PATH_NAME,STATE"},
    {"LOCAL_DATA_ITEM",
     "CREATE TABLE LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID INTEGER PRIMARY KEY, DATA_TYPE INTEGER NOT NULL, DATA BLOB)",
     "LOCAL_DATA_ITEM_ID,DATA_TYPE,DATA"},
    {"SERVER_PROPERTY", "CREATE TABLE SERVER_PROPERTY (TYPE INTEGER PRIMARY KEY, DATA BLOB)", "TYPE,DATA"},
    {"USER_SESSION_SNAPSHOT",
     "CREATE TABLE USER_SESSION_SNAPSHOT (USER_SESSION_ID TEXT PRIMARY KEY, USER_ID INTEGER NOT NULL, PROPERTIES BLOB "
     "NOT NULL, LAST_ACCESSED_BY_CLIENT_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))",
     "USER_SESSION_ID,USER_ID,PROPERTIES,LAST_ACCESSED_BY_CLIENT_UTC_MILLIS"},
};

// The storage fixture is already a test class, so the parameter comes in through
// WithParamInterface and not through TestWithParam, which would bring in testing::Test a second
// time.
class StorageSchemaTest : public StorageFixture, public testing::WithParamInterface<TableRow>
{
protected:
    SqliteCli cli() const { return SqliteCli(databasePath()); }
};

// The first query compares the statement letter for letter, spaces included. The second asks
// SQLite how it understood that statement, so a slip copied into both the code and the expected
// text still shows up in the column list.
TEST_P(StorageSchemaTest, TableTextAndColumnOrder)
{
    // Called for its effect alone: the tables must exist before the outside program reads the
    // file.
    storage();
    EXPECT_EQ(cli().run(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = '%1'")
                            .arg(GetParam().table)),
              GetParam().sql);
    EXPECT_EQ(cli().run(QStringLiteral("SELECT group_concat(name, ',') FROM pragma_table_info('%1')")
                            .arg(GetParam().table)),
              GetParam().columns);
}

// Names the tests after their tables, so a failure reads as
// Tables/StorageSchemaTest.TableTextAndColumnOrder/ROOM and not as a bare index.
INSTANTIATE_TEST_SUITE_P(Tables, StorageSchemaTest, testing::ValuesIn(kTableRows),
                         [](const testing::TestParamInfo<TableRow> &info) { return std::string(info.param.table); });

class StorageSchemaOrderTest : public StorageFixture
{
};

// New objects are added to sqlite_schema with rising rowids, so sorting by rowid gives the order
// in which they were created.
TEST_F(StorageSchemaOrderTest, TablesAndIndexesAreCreatedInTheirOrderAndOnlyOnce)
{
    storage();
    const SqliteCli cli(databasePath());
    QStringList tables;
    for (const TableRow &row : kTableRows)
        tables.append(row.table);
    // Names are not filtered, so a table missing from the list above fails here. No
    // sqlite_sequence appears because no table uses AUTOINCREMENT.
    EXPECT_EQ(cli.run("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid"), tables.join('\n'));
    // The prefix keeps out the indexes SQLite makes by itself for UNIQUE and for keys that are not
    // the rowid. Those have no SQL text, and joining a name to NULL would give NULL.
    EXPECT_EQ(cli.run("SELECT name || ' ' || sql FROM sqlite_schema WHERE name LIKE 'IDX_%' ORDER BY rowid"),
              "IDX_USER_USER_NAME CREATE INDEX IDX_USER_USER_NAME ON USER(USER_NAME)\n"
              "IDX_USER_IS_ADMIN CREATE INDEX IDX_USER_IS_ADMIN ON USER(IS_ADMIN)\n"
              "IDX_USER_TO_ROOM_RELATION_USER_ID CREATE INDEX IDX_USER_TO_ROOM_RELATION_USER_ID ON "
              "USER_TO_ROOM_RELATION(USER_ID)\n"
              "IDX_USER_TO_ROOM_RELATION_ROOM_ID CREATE INDEX IDX_USER_TO_ROOM_RELATION_ROOM_ID ON "
              "USER_TO_ROOM_RELATION(ROOM_ID)\n"
              "IDX_TEXT_MESSAGE_USER_ID CREATE INDEX IDX_TEXT_MESSAGE_USER_ID ON TEXT_MESSAGE(USER_ID)\n"
              "IDX_TEXT_MESSAGE_ROOM_ID CREATE INDEX IDX_TEXT_MESSAGE_ROOM_ID ON TEXT_MESSAGE(ROOM_ID)\n"
              "IDX_ATTACHMENT_TEXT_MESSAGE_ID CREATE INDEX IDX_ATTACHMENT_TEXT_MESSAGE_ID ON ATTACHMENT(TEXT_MESSAGE_ID)\n"
              "IDX_ATTACHMENT_ROOM_ID CREATE INDEX IDX_ATTACHMENT_ROOM_ID ON ATTACHMENT(ROOM_ID)\n"
              "IDX_LOCAL_DATA_ITEM_DATA_TYPE CREATE INDEX IDX_LOCAL_DATA_ITEM_DATA_TYPE ON LOCAL_DATA_ITEM(DATA_TYPE)");

    // Taken without a filter, so automatic indexes are compared too. Opening the file a second
    // time must add nothing, drop nothing and build nothing again at another place.
    const QString schema = cli.run("SELECT type, name, sql FROM sqlite_schema ORDER BY rowid");
    reopenStorage();
    EXPECT_EQ(cli.run("SELECT type, name, sql FROM sqlite_schema ORDER BY rowid"), schema);
}

// Foreign keys are on: a row naming a missing parent, or a parent still named, is refused and nothing changes.
struct ForeignKeyRow
{
    const char *name;
    // A plain function pointer, so the lambda cannot capture anything: the ids written in a row
    // have to agree with those the test body plants.
    void (*refusedWrite)(StorageImpl &storage);
    // Rows of every table the write touches, as the sqlite3 program counts them afterwards.
    const char *countsQuery;
    // The expected output as text. Where two tables are touched, the query joins both counts with
    // a comma, as in "2,1".
    const char *counts;
};

class StorageForeignKeyTest : public StorageFixture, public testing::WithParamInterface<ForeignKeyRow>
{
};

// Plants users 1 and 2, room 10, a relation of user 1 to room 10, a picture of user 2 and
// attachment 50. Id 99 is used nowhere, so it serves as the missing parent, and the counts in the
// rows follow from this setup.
TEST_P(StorageForeignKeyTest, TheWriteIsRefusedLoggedOnceAndTheRowsStay)
{
    addUsers({1, 2});
    addRooms({10});
    storage().userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(1, 10, {}));
    storage().userPictureDao()->insertUserPicture(UserPicture(2, "image", {}, 1, 2));
    finishTurn();
    plantAttachments({50});

    // Starts after the setup, so the count of one below covers the refused write and not the
    // planting.
    LogCapture log;
    EXPECT_THROW(GetParam().refusedWrite(storage()), StorageException);
    EXPECT_EQ(log.count(QtCriticalMsg), 1) << log.texts().join('\n').toStdString();
    // This is SQLite's own wording. It shows that the foreign key refused the write, and not a NOT
    // NULL or UNIQUE rule that would also have thrown.
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, "FOREIGN KEY constraint failed"));
    finishTurn();
    EXPECT_EQ(SqliteCli(databasePath()).run(GetParam().countsQuery), GetParam().counts);
}

// Six rows insert a child whose parent 99 is missing. The last two delete a parent still in use:
// room 10 has one relation, and user 2 has one picture, which leaves two users and one picture,
// "2,1".
INSTANTIATE_TEST_SUITE_P(
    References, StorageForeignKeyTest,
    testing::Values(
        ForeignKeyRow{"RelationToAMissingRoom",
                      [](StorageImpl &storage) {
                          // User 2 exists and has no relation yet, so the key (2, 99) is free and
                          // the missing room is the sole reason for refusal. The one row counted
                          // is the planted (1, 10).
                          storage.userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(2, 99, {}));
                      },
                      "SELECT COUNT(*) FROM USER_TO_ROOM_RELATION", "1"},
        ForeignKeyRow{"RelationOfAMissingUser",
                      [](StorageImpl &storage) {
                          // The mirror case: room 10 exists and the user does not, which tests the
                          // other foreign key of the same table.
                          storage.userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(99, 10, {}));
                      },
                      "SELECT COUNT(*) FROM USER_TO_ROOM_RELATION", "1"},
        ForeignKeyRow{"PictureOfAMissingUser",
                      [](StorageImpl &storage) {
                          // The picture counted afterwards is the one planted for user 2.
                          storage.userPictureDao()->insertUserPicture(UserPicture(99, "image", {}, 1, 2));
                      },
                      "SELECT COUNT(*) FROM USER_PICTURE", "1"},
        ForeignKeyRow{"SnapshotOfAMissingUser",
                      [](StorageImpl &storage) {
                          // The setup writes no snapshot, so the expected count is zero.
                          storage.userSessionSnapshotDao()->insertUserSessionSnapshot(
                              UserSessionSnapshot("\x01", 99, {}, 1));
                      },
                      "SELECT COUNT(*) FROM USER_SESSION_SNAPSHOT", "0"},
        ForeignKeyRow{"UploadTaskOfAMissingAttachment",
                      [](StorageImpl &storage) {
                          // Attachment 50 exists but 99 does not, and no task was planted, so the
                          // table must still be empty.
                          storage.attachmentUploadTaskDao()->insertAttachmentUploadTask(
                              AttachmentUploadTask(99, "/f", AttachmentUploadTaskState::Active));
                      },
                      "SELECT COUNT(*) FROM ATTACHMENT_UPLOAD_TASK", "0"},
        ForeignKeyRow{"DownloadTaskOfAMissingAttachment",
                      [](StorageImpl &storage) {
                          storage.attachmentDownloadTaskDao()->insertAttachmentDownloadTask(
                              AttachmentDownloadTask(99, "/f", AttachmentDownloadTaskState::Active));
                      },
                      "SELECT COUNT(*) FROM ATTACHMENT_DOWNLOAD_TASK", "0"},
        ForeignKeyRow{"RoomWithRelations", [](StorageImpl &storage) { storage.roomDao()->deleteRoomByRoomId(10); },
                      "SELECT (SELECT COUNT(*) FROM ROOM) || ',' || (SELECT COUNT(*) FROM USER_TO_ROOM_RELATION)",
                      "1,1"},
        ForeignKeyRow{"UserWithAPicture", [](StorageImpl &storage) { storage.userDao()->deleteUserByUserId(2); },
                      "SELECT (SELECT COUNT(*) FROM USER) || ',' || (SELECT COUNT(*) FROM USER_PICTURE)", "2,1"}),
    rowName<ForeignKeyRow>);

} // namespace
