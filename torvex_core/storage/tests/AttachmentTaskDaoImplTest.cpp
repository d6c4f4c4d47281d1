/*
 * Runs the upload and download task data-access objects through the same cases on a real SQLite
 * file. Two structs give both tables one set of static functions and names, and the typed fixture
 * adds a command-line client to read or plant rows behind the objects' backs. Attachments are
 * planted first in each case, as tasks are stored under attachment ids. The cases cover column
 * binding, order, missing rows, duplicates and an unknown stored state.
 */
#include "storage_impl/AttachmentDownloadTaskDaoImpl.h"
#include "storage_impl/AttachmentUploadTaskDaoImpl.h"

#include "LogCapture.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "StorageFixture.h"

#include <gtest/gtest.h>

// The upload and download task tables are twins: one typed suite runs over both.

namespace {

// Adapter for the upload table. The functions take the storage and fetch the data-access object on
// each call, so a case needs only the storage.
struct UploadTasks
{
    using Task = AttachmentUploadTask;
    using State = AttachmentUploadTaskState;
    // Put into raw SQL by the fixture and the cases, since a table name can't be bound as a
    // parameter.
    static constexpr const char *table = "ATTACHMENT_UPLOAD_TASK";
    // Compared as a prefix up to the colon, so what follows it in the exception's location is left
    // open.
    static constexpr const char *insertLocation = "storage_impl::AttachmentUploadTaskDaoImpl::insertAttachmentUploadTask:";

    static AttachmentUploadTaskDao *dao(StorageImpl &storage) { return storage.attachmentUploadTaskDao(); }
    static void insert(StorageImpl &storage, const Task &task) { dao(storage)->insertAttachmentUploadTask(task); }
    static void update(StorageImpl &storage, const Task &task) { dao(storage)->updateAttachmentUploadTask(task); }
    static void remove(StorageImpl &storage, qint64 id) { dao(storage)->deleteAttachmentUploadTaskByAttachmentId(id); }
    static Task find(StorageImpl &storage, qint64 id) { return dao(storage)->findAttachmentUploadTaskByAttachmentId(id); }
    static QList<Task> all(StorageImpl &storage) { return dao(storage)->selectAllAttachmentUploadTasks(); }
};

// Has to offer the same member names as the upload adapter: the typed cases use them for both, and
// a missing one stops the build.
struct DownloadTasks
{
    using Task = AttachmentDownloadTask;
    using State = AttachmentDownloadTaskState;
    static constexpr const char *table = "ATTACHMENT_DOWNLOAD_TASK";
    static constexpr const char *insertLocation =
        "storage_impl::AttachmentDownloadTaskDaoImpl::insertAttachmentDownloadTask:";

    static AttachmentDownloadTaskDao *dao(StorageImpl &storage) { return storage.attachmentDownloadTaskDao(); }
    static void insert(StorageImpl &storage, const Task &task) { dao(storage)->insertAttachmentDownloadTask(task); }
    static void update(StorageImpl &storage, const Task &task) { dao(storage)->updateAttachmentDownloadTask(task); }
    static void remove(StorageImpl &storage, qint64 id) { dao(storage)->deleteAttachmentDownloadTaskByAttachmentId(id); }
    static Task find(StorageImpl &storage, qint64 id) { return dao(storage)->findAttachmentDownloadTaskByAttachmentId(id); }
    static QList<Task> all(StorageImpl &storage) { return dao(storage)->selectAllAttachmentDownloadTasks(); }
};

template <typename Tasks>
class AttachmentTaskDaoImplTest : public StorageFixture
{
protected:
    using Task = typename Tasks::Task;
    using State = typename Tasks::State;

    SqliteCli cli() const { return SqliteCli(databasePath()); }
    // Reads the table without the data-access object, so a mistake made alike in its writing and
    // reading can't hide. quote() keeps NULL apart from an empty path, and the order by id makes
    // the text comparable.
    QString storedRows() const
    {
        return cli().run(QStringLiteral("SELECT ATTACHMENT_ID, quote(FILE_PATH_NAME), STATE FROM %1 ORDER BY 1")
                             .arg(Tasks::table));
    }
};

using StoredTaskKinds = testing::Types<UploadTasks, DownloadTasks>;
TYPED_TEST_SUITE(AttachmentTaskDaoImplTest, StoredTaskKinds);

TYPED_TEST(AttachmentTaskDaoImplTest, WritesBindTheirColumns)
{
    using Task = typename TestFixture::Task;
    using State = typename TestFixture::State;
    // Only 10 and 11 are planted; 12 and 13 below have neither attachment nor task.
    this->plantAttachments({10, 11});
    TypeParam::insert(this->storage(), Task(10, "/tmp/ten", State::Paused));
    // A null path has to be stored as NULL, not as an empty text.
    TypeParam::insert(this->storage(), Task(11, QString(), State::Active));
    this->finishTurn();
    // The states are stored as numbers: Paused reads as 2 and Active as 1.
    EXPECT_EQ(this->storedRows(), "10|'/tmp/ten'|2\n11|NULL|1");

    TypeParam::update(this->storage(), Task(10, "/tmp/new", State::Active));
    // Updating or removing a task that isn't stored must change nothing: no row 12 may appear and
    // no exception may be thrown.
    TypeParam::update(this->storage(), Task(12, "/tmp/none", State::Paused));
    TypeParam::remove(this->storage(), 13);
    this->finishTurn();
    EXPECT_EQ(this->storedRows(), "10|'/tmp/new'|1\n11|NULL|1");
}

TYPED_TEST(AttachmentTaskDaoImplTest, FindSelectAndDelete)
{
    using Task = typename TestFixture::Task;
    using State = typename TestFixture::State;
    this->plantAttachments({10, 11});
    // Before any insert, the list is empty and a find gives a null task instead of throwing.
    EXPECT_TRUE(TypeParam::all(this->storage()).isEmpty());
    EXPECT_TRUE(TypeParam::find(this->storage(), 10).isNull());

    // 11 goes in before 10, so the expected order 10, 11 has to come from the query, not from the
    // order of insertion.
    TypeParam::insert(this->storage(), Task(11, "/b", State::Paused));
    TypeParam::insert(this->storage(), Task(10, "/a", State::Active));
    EXPECT_EQ(TypeParam::find(this->storage(), 11), Task(11, "/b", State::Paused));
    EXPECT_EQ(TypeParam::all(this->storage()), QList<Task>({Task(10, "/a", State::Active), Task(11, "/b", State::Paused)}));
    TypeParam::remove(this->storage(), 11);
    EXPECT_TRUE(TypeParam::find(this->storage(), 11).isNull());
    EXPECT_EQ(TypeParam::all(this->storage()).size(), 1);
}

TYPED_TEST(AttachmentTaskDaoImplTest, ASecondTaskForAnAttachmentFails)
{
    using Task = typename TestFixture::Task;
    using State = typename TestFixture::State;
    this->plantAttachments({10});
    // An attachment can have one task per table. This insert is the valid one; the capture starts
    // after it and so counts only the line logged by the refused second insert.
    TypeParam::insert(this->storage(), Task(10, "/a", State::Active));
    LogCapture log;
    try {
        TypeParam::insert(this->storage(), Task(10, "/b", State::Active));
        // Leaves the case at once when the second insert is wrongly accepted.
        FAIL() << "no exception";
    } catch (const StorageException &exception) {
        EXPECT_TRUE(exception.location().startsWith(TypeParam::insertLocation)) << exception.location().toStdString();
    }
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

TYPED_TEST(AttachmentTaskDaoImplTest, AnUnknownStoredStateReadsAsTheDefaultWithALogLine)
{
    this->plantAttachments({10});
    // State 9 can only be planted with raw SQL, as the data-access object takes the enum.
    this->cli().run(QStringLiteral("INSERT INTO %1 VALUES (10, '/x', 9)").arg(TypeParam::table));
    LogCapture log;
    const auto task = TypeParam::find(this->storage(), 10);
    EXPECT_EQ(task.state(), TestFixture::State::Active);
    // The other columns are still read when the state isn't known.
    EXPECT_EQ(task.filePathName(), "/x");
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    // The log line has to carry the stored number; on failure the captured lines are printed.
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, "9")) << log.texts().join('\n').toStdString();
}

} // namespace
