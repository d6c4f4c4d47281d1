/*
 * Runs the attachment data-access object against a real SQLite file from the storage fixture. A
 * typical case plants rooms and messages, writes attachments through the object, and then reads
 * them back either through the same object or through a command-line client opened on the same
 * file, which shows what is really in the columns. Messages and rooms have to be there first,
 * because an attachment that refers to a missing one is refused. The parameterised suite at the
 * end repeats one scenario for several scans: interrupted half-way they must throw, and afterwards
 * they must work again.
 */
#include "storage_impl/AttachmentDaoImpl.h"

#include "LogCapture.h"
#include "RowName.h"
#include "ScanInterrupter.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "StorageFixture.h"
#include "dao/AttachmentDao.h"
#include "dao/AttachmentUploadTaskDao.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <functional>

namespace {

class AttachmentDaoImplTest : public StorageFixture
{
protected:
    // Asked of the storage on each call, so a case holds no pointer of its own between steps.
    AttachmentDao *dao() { return storage().attachmentDao(); }
    SqliteCli cli() const { return SqliteCli(databasePath()); }

    // Derives the fields from the id, so a case can build the expected value again instead of
    // keeping it, and two ids never give equal rows. Id 5 gives "Übersicht 5.pdf", size 1005,
    // created 15 and modified 25. A lastModified of 0 means "derive it", so a modification time of
    // 0 can't be asked for here. The umlaut makes the name a check on text encoding too.
    static Attachment attachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId, qint64 lastModified = 0)
    {
        AttachmentProperties properties;
        properties.m_hasThumbnail = true;
        return Attachment(attachmentId, textMessageId, roomId, AttachmentState::ReadyForDownloadFromServerToClient,
                          QStringLiteral("Übersicht %1.pdf").arg(attachmentId), 1000 + attachmentId, "\x01\x02",
                          properties, 10 + attachmentId, lastModified ? lastModified : 20 + attachmentId);
    }

    // Rooms 1 and 2; messages 100 (user 7, room 1), 101 (user 8, room 1) and 200 (user 7, room 2).
    void addMessages()
    {
        // Messages refer to their room, so the rooms are written and that turn is finished before
        // the messages are planted.
        addRooms({1, 2});
        finishTurn();
        plantTextMessage(100, 7, 1);
        plantTextMessage(101, 8, 1);
        plantTextMessage(200, 7, 2);
    }

    // Keeps the iteration order of the set, so comparing with a list checks the order as well as
    // the members.
    static QList<qint64> ids(const AttachmentSet &set)
    {
        QList<qint64> ids;
        for (const Attachment &attachment : set)
            ids.append(attachment.attachmentId());
        return ids;
    }
};

// Attachment 5 fills all columns and attachment 6 is the sparse case: its null name and null
// checksum have to arrive as NULL, while its size stays a plain 0.
TEST_F(AttachmentDaoImplTest, WritesBindEveryColumnAndUpdateRewritesTheCreatedTime)
{
    addMessages();
    dao()->insertAttachment(attachment(5, 100, 1));
    dao()->insertAttachment(Attachment(6, 101, 1, AttachmentState::Initial, QString(), 0, QByteArray(),
                                       AttachmentProperties(), 1, 2));
    // The rows are read next by a separate client, so the turn that wrote them is finished first.
    finishTurn();
    // SQLite's hex() prints capital digits and toHex() small ones, hence toUpper().
    const QString hex = attachment(5, 100, 1).properties().toByteArray().toHex().toUpper();
    // quote() tells NULL from an empty text and prints a blob as X'0102'; without it both would
    // come out as nothing.
    const char *rows = "SELECT ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, ATTACHMENT_STATE, quote(FILE_NAME), FILE_SIZE, "
                       "quote(FILE_CHECKSUM), hex(PROPERTIES), CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS FROM "
                       "ATTACHMENT ORDER BY 1";
    EXPECT_EQ(cli().run(rows), "5|100|1|15|'Übersicht 5.pdf'|1005|X'0102'|" + hex + "|15|25\n"
                               "6|101|1|1|NULL|0|NULL|" + AttachmentProperties().toByteArray().toHex().toUpper()
                                   + "|1|2");
    EXPECT_EQ(dao()->findAttachmentByAttachmentId(5), attachment(5, 100, 1));

    // Differs from the stored attachment 5 in message, room, state, name, size, checksum and both
    // times, so a column missing from the update would break the comparison below. The created
    // time goes from 15 to 77: an update rewrites it rather than keeping the first value.
    const Attachment moved(5, 200, 2, AttachmentState::UploadFromClientToServerFailed, "b.txt", 3, "\xff",
                           AttachmentProperties(), 77, 88);
    dao()->updateAttachment(moved);
    // No attachment 9 exists. Updating or deleting it must neither throw nor create a row, so the
    // count stays at 2.
    dao()->updateAttachment(attachment(9, 100, 1));
    dao()->deleteAttachmentByAttachmentId(9);
    EXPECT_EQ(dao()->findAttachmentByAttachmentId(5), moved);
    EXPECT_TRUE(dao()->findAttachmentByAttachmentId(9).isNull());
    EXPECT_EQ(dao()->attachmentCount(), 2);
}

TEST_F(AttachmentDaoImplTest, AMissingMessageOrRoomIsRefused)
{
    addMessages();
    // Each orphan breaks just one reference: the first has an unknown message in a known room, the
    // second a known message with an unknown room.
    for (const Attachment &orphan : {attachment(5, 999, 1), attachment(6, 100, 99)}) {
        // A new capture for each round, so that exactly one critical line is counted per refused
        // insert.
        LogCapture log;
        try {
            // The insert itself has to throw, not some later commit, and the location in the
            // exception has to name this method.
            dao()->insertAttachment(orphan);
            FAIL() << "no exception";
        } catch (const StorageException &exception) {
            EXPECT_TRUE(exception.location().startsWith("storage_impl::AttachmentDaoImpl::insertAttachment:"));
        }
        EXPECT_EQ(log.count(QtCriticalMsg), 1);
    }
    EXPECT_EQ(dao()->attachmentCount(), 0);
}

TEST_F(AttachmentDaoImplTest, SetReads)
{
    addMessages();
    // Inserted as 8, 3, 5, so the expected 3, 5, 8 can't be mere insertion order. Attachment 4
    // hangs on the other message and must not show up among those of message 100.
    for (qint64 attachmentId : {8, 3, 5})
        dao()->insertAttachment(attachment(attachmentId, 100, 1));
    dao()->insertAttachment(attachment(4, 101, 1));

    EXPECT_EQ(ids(dao()->selectAttachmentsByTextMessageId(100)), QList<qint64>({3, 5, 8}));
    EXPECT_TRUE(dao()->selectAttachmentsByTextMessageId(200).isEmpty());
    // Id 77 isn't stored and is passed over without an error; an empty set of ids likewise gives
    // an empty result.
    EXPECT_EQ(ids(dao()->selectAttachmentsByAttachmentIds(FlatSet<qint64>({8, 4, 77}))), QList<qint64>({4, 8}));
    EXPECT_TRUE(dao()->selectAttachmentsByAttachmentIds(FlatSet<qint64>()).isEmpty());
    // The checks above compare ids only; this one compares a whole attachment read through the set
    // query.
    EXPECT_EQ(*dao()->selectAttachmentsByAttachmentIds(FlatSet<qint64>({5})).begin(), attachment(5, 100, 1));
}

TEST_F(AttachmentDaoImplTest, MapsOfARoom)
{
    addMessages();
    // Explicit modification times 502, 504 and 506 are used, so the map's values are known
    // independently of the helper's default.
    for (qint64 attachmentId : {4, 2, 6})
        dao()->insertAttachment(attachment(attachmentId, 100, 1, 500 + attachmentId));
    // Id 3 lies inside the ranges asked for below but belongs to room 2, so a range query that
    // ignored the room would be caught.
    dao()->insertAttachment(attachment(3, 200, 2));

    EntityIdToLastModifiedMap expected;
    for (qint64 attachmentId : {2, 4, 6})
        expected.insert(attachmentId, 500 + attachmentId);
    EXPECT_EQ(dao()->attachmentIdToLastModifiedMap(1), expected);
    // Both ends of a range count: 2 to 6 keeps 2 and 6, and 4 to 4 keeps 4. A reversed range such
    // as 6 to 2 is empty, not an error.
    EXPECT_EQ(dao()->attachmentIdToLastModifiedMap(1, EntityIdRange(2, 6)), expected);
    EXPECT_EQ(dao()->attachmentIdToLastModifiedMap(1, EntityIdRange(3, 5)).entityIds(), FlatSet<qint64>({4}));
    EXPECT_EQ(dao()->attachmentIdToLastModifiedMap(1, EntityIdRange(4, 4)).entityIds(), FlatSet<qint64>({4}));
    EXPECT_TRUE(dao()->attachmentIdToLastModifiedMap(1, EntityIdRange(6, 2)).isEmpty());
    EXPECT_TRUE(dao()->attachmentIdToLastModifiedMap(9).isEmpty());

    // The hash from the database must equal the one worked out from the map with the same page
    // size. Three entries with pages of two leave the last page partly filled.
    EXPECT_EQ(dao()->attachmentPageListHash(1, 2), expected.toEntityPageList(2).calcHash());
    // A room without attachments hashes as SHA-1 over no bytes.
    EXPECT_EQ(dao()->attachmentPageListHash(9, 2), QCryptographicHash::hash({}, QCryptographicHash::Sha1));
    const QByteArray before = dao()->attachmentPageListHash(1, 2);
    // Only the modification time changes, 504 to 999, while the ids stay the same, so the hash has
    // to cover the times too.
    dao()->updateAttachment(attachment(4, 100, 1, 999));
    EXPECT_NE(dao()->attachmentPageListHash(1, 2), before);
}

TEST_F(AttachmentDaoImplTest, ByUserAcrossRoomsAndNoOthers)
{
    addMessages();
    dao()->insertAttachment(attachment(1, 100, 1));
    dao()->insertAttachment(attachment(2, 101, 1));
    dao()->insertAttachment(attachment(3, 200, 2));
    dao()->insertAttachment(attachment(4, 200, 2));

    // An attachment carries no user; it belongs to the author of its message. User 7 wrote
    // messages 100 and 200, in different rooms, which gives 1, 3 and 4. Attachment 2 shares room 1
    // but hangs on user 8's message, so it must survive the delete.
    EXPECT_EQ(dao()->attachmentIdsByUserId(7), FlatSet<qint64>({1, 3, 4}));
    EXPECT_TRUE(dao()->attachmentIdsByUserId(9).isEmpty());
    dao()->deleteAttachmentsByUserId(7);
    EXPECT_EQ(dao()->attachmentIdsByUserId(7), FlatSet<qint64>());
    EXPECT_EQ(dao()->attachmentCount(), 1);
    EXPECT_FALSE(dao()->findAttachmentByAttachmentId(2).isNull());

    dao()->deleteAttachmentsByTextMessageId(101);
    EXPECT_EQ(dao()->attachmentCount(), 0);
}

TEST_F(AttachmentDaoImplTest, ByStateInIdOrder)
{
    addMessages();
    // Builds the usual attachment again with another state, passing its remaining fields through
    // the constructor.
    const auto inState = [](qint64 attachmentId, AttachmentState state) {
        const Attachment ready = attachment(attachmentId, 100, 1);
        return Attachment(attachmentId, 100, 1, state, ready.fileName(), ready.fileSize(), ready.fileChecksum(),
                          ready.properties(), ready.createdUtcMillis(), ready.lastModifiedUtcMillis());
    };
    dao()->insertAttachment(inState(5, AttachmentState::ChecksumVerificationOnServerSideInProgress));
    dao()->insertAttachment(inState(2, AttachmentState::ChecksumVerificationOnServerSideInProgress));
    dao()->insertAttachment(inState(3, AttachmentState::UploadFromClientToServerInProgress));

    EXPECT_EQ(dao()->attachmentIdsByState(AttachmentState::ChecksumVerificationOnServerSideInProgress),
              FlatSet<qint64>({2, 5}));
    EXPECT_EQ(dao()->attachmentIdsByState(AttachmentState::UploadFromClientToServerInProgress), FlatSet<qint64>({3}));
    EXPECT_TRUE(dao()->attachmentIdsByState(AttachmentState::ReadyForDownloadFromServerToClient).isEmpty());
}

TEST_F(AttachmentDaoImplTest, ARoomsDeleteFailsWhileATaskRemainsAndRemovesNone)
{
    addMessages();
    dao()->insertAttachment(attachment(1, 100, 1));
    dao()->insertAttachment(attachment(2, 101, 1));
    // The upload task refers to attachment 2 only. That one reference must stop the delete for the
    // whole room, attachment 1 included, hence the count of 2 afterwards.
    storage().attachmentUploadTaskDao()->insertAttachmentUploadTask(
        AttachmentUploadTask(2, "/up", AttachmentUploadTaskState::Active));
    {
        LogCapture log;
        EXPECT_THROW(dao()->deleteAttachmentsByRoomId(1), StorageException);
        EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, "FOREIGN KEY constraint failed"));
    }
    EXPECT_EQ(dao()->attachmentCount(), 2);
    // With the task gone nothing refers to the attachments, and the same delete goes through.
    storage().attachmentUploadTaskDao()->deleteAttachmentUploadTaskByAttachmentId(2);
    dao()->deleteAttachmentsByRoomId(1);
    EXPECT_EQ(dao()->attachmentCount(), 0);
}

TEST_F(AttachmentDaoImplTest, AnUnknownStoredStateReadsAsTheDefault)
{
    addMessages();
    // Planted from outside because the data-access object takes an enum and 99 is none of its
    // values. One bad column must not spoil the read: the state falls back, the name still
    // arrives, and one critical line is logged.
    cli().run("INSERT INTO ATTACHMENT VALUES (9, 100, 1, 99, 'x', 1, NULL, NULL, 1, 2)");
    LogCapture log;
    const Attachment read = dao()->findAttachmentByAttachmentId(9);
    EXPECT_EQ(read.attachmentState(), AttachmentState::Initial);
    EXPECT_EQ(read.fileName(), "x");
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

// One scan to interrupt. The callback drops the result, since only throwing or not throwing is
// checked, and the name labels the case, so it has to be unique among the rows.
struct AttachmentScanRow
{
    const char *name;
    std::function<void(AttachmentDao *)> scan;
};

class AttachmentScanTest : public AttachmentDaoImplTest, public testing::WithParamInterface<AttachmentScanRow>
{
};

// Covers scans that fail after they have begun: a short result would look like a valid answer, so
// the failure has to reach the caller.
TEST_P(AttachmentScanTest, AnInterruptedScanThrowsInsteadOfGivingPartOfTheRows)
{
    addMessages();
    // All 400 inserts go to the client in one run. The rows share message 100 (user 7), room 1 and
    // state 15, so that each scan in the list below matches them all.
    QString sql;
    for (int attachmentId = 1; attachmentId <= 400; ++attachmentId)
        sql += QStringLiteral("INSERT INTO ATTACHMENT VALUES (%1, 100, 1, 15, 'f', 1, NULL, NULL, 1, 2);").arg(attachmentId);
    cli().run(sql);
    // The result is dropped on purpose: the storage and its data-access object are fetched once
    // before the interrupter starts.
    dao();
    {
        // Lives only in this block. Once it is gone, the same scan on the same object must
        // succeed, which shows that the interruption left nothing behind.
        const ScanInterrupter interrupter(databasePath());
        LogCapture log;
        EXPECT_THROW(GetParam().scan(dao()), StorageException);
        EXPECT_EQ(log.count(QtCriticalMsg), 1);
    }
    EXPECT_NO_THROW(GetParam().scan(dao()));
}

INSTANTIATE_TEST_SUITE_P(
    Scans, AttachmentScanTest,
    testing::Values(AttachmentScanRow{"RoomMap", [](AttachmentDao *dao) { dao->attachmentIdToLastModifiedMap(1); }},
                    AttachmentScanRow{"RangeMap",
                                      [](AttachmentDao *dao) {
                                          dao->attachmentIdToLastModifiedMap(1, EntityIdRange(1, 400));
                                      }},
                    AttachmentScanRow{"IdsByUser", [](AttachmentDao *dao) { dao->attachmentIdsByUserId(7); }},
                    AttachmentScanRow{"IdsByState",
                                      [](AttachmentDao *dao) {
                                          // The state has to be the one planted as 15 above, or
                                          // the scan would find no rows to be interrupted in.
                                          dao->attachmentIdsByState(AttachmentState::ReadyForDownloadFromServerToClient);
                                      }}),
    rowName<AttachmentScanRow>);

} // namespace
