/*
 * Holds the upload and download task engines to the same expectations, then tests the removal of
 * stale download tasks and its timer. Two structs of static functions give both engines one set of
 * names, so each typed test body runs once per engine. Those tests act through the engine, collect
 * its events and compare them with what the engine and the database file answer afterwards. The
 * stale check is driven by a table that crosses three task states with five conditions of the file
 * or its attachment.
 */
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentFixture.h"
#include "AttachmentUploadTaskEngine.h"
#include "LogCapture.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "events/AttachmentDownloadTaskCreatedEngineEvent.h"
#include "events/AttachmentDownloadTaskDeletedEngineEvent.h"
#include "events/AttachmentDownloadTaskUpdatedEngineEvent.h"
#include "events/AttachmentUploadTaskCreatedEngineEvent.h"
#include "events/AttachmentUploadTaskDeletedEngineEvent.h"
#include "events/AttachmentUploadTaskUpdatedEngineEvent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// What differs between the twins, for the one test body they share.
struct UploadTwin
{
    using Task = AttachmentUploadTask;
    using CreatedEvent = AttachmentUploadTaskCreatedEngineEvent;
    using UpdatedEvent = AttachmentUploadTaskUpdatedEngineEvent;
    using DeletedEvent = AttachmentUploadTaskDeletedEngineEvent;
    // Pasted into the SQL of the trigger and the selects below, so it has to be the exact name of
    // the table.
    static constexpr char kTable[] = "ATTACHMENT_UPLOAD_TASK";

    // The twins' state enums are different types, so the shared tests pass a bool and each twin
    // maps it to its own state.
    static Task task(qint64 attachmentId, const char *path, bool paused)
    {
        return Task(attachmentId, QString::fromLatin1(path),
                    paused ? AttachmentUploadTaskState::Paused : AttachmentUploadTaskState::Active);
    }
    static AttachmentUploadTaskEngine *engine(Engine &engine) { return engine.attachmentUploadTaskEngine(); }
    static void create(Engine &e, const Task &task) { engine(e)->createAttachmentUploadTask(task); }
    static void update(Engine &e, const Task &task) { engine(e)->updateAttachmentUploadTask(task); }
    static void remove(Engine &e, qint64 id) { engine(e)->deleteAttachmentUploadTask(id); }
    static void removeByIds(Engine &e, const QList<qint64> &ids)
    {
        engine(e)->deleteAttachmentUploadTasksByAttachmentIds(ids);
    }
    static Task find(Engine &e, qint64 id) { return engine(e)->findAttachmentUploadTaskByAttachmentId(id); }
    static QList<Task> all(Engine &e) { return engine(e)->selectAllAttachmentUploadTasks(); }
    static const Task &createdTask(const CreatedEvent &event) { return event.attachmentUploadTask(); }
    static const Task &updatedTask(const UpdatedEvent &event) { return event.attachmentUploadTask(); }
    static const Task &updatedOldTask(const UpdatedEvent &event) { return event.oldAttachmentUploadTask(); }
    static const Task &deletedTask(const DeletedEvent &event) { return event.deletedAttachmentUploadTask(); }
};

// Has to offer the same names with matching signatures as UploadTwin: the typed tests reach them
// through TypeParam, and one that is missing here stops the compilation.
struct DownloadTwin
{
    using Task = AttachmentDownloadTask;
    using CreatedEvent = AttachmentDownloadTaskCreatedEngineEvent;
    using UpdatedEvent = AttachmentDownloadTaskUpdatedEngineEvent;
    using DeletedEvent = AttachmentDownloadTaskDeletedEngineEvent;
    static constexpr char kTable[] = "ATTACHMENT_DOWNLOAD_TASK";

    static Task task(qint64 attachmentId, const char *path, bool paused)
    {
        return Task(attachmentId, QString::fromLatin1(path),
                    paused ? AttachmentDownloadTaskState::Paused : AttachmentDownloadTaskState::Active);
    }
    static AttachmentDownloadTaskEngine *engine(Engine &engine) { return engine.attachmentDownloadTaskEngine(); }
    static void create(Engine &e, const Task &task) { engine(e)->createAttachmentDownloadTask(task); }
    static void update(Engine &e, const Task &task) { engine(e)->updateAttachmentDownloadTask(task); }
    static void remove(Engine &e, qint64 id) { engine(e)->deleteAttachmentDownloadTask(id); }
    static void removeByIds(Engine &e, const QList<qint64> &ids)
    {
        engine(e)->deleteAttachmentDownloadTasksByAttachmentIds(ids);
    }
    static Task find(Engine &e, qint64 id) { return engine(e)->findAttachmentDownloadTaskByAttachmentId(id); }
    static QList<Task> all(Engine &e) { return engine(e)->selectAllAttachmentDownloadTasks(); }
    static const Task &createdTask(const CreatedEvent &event) { return event.attachmentDownloadTask(); }
    static const Task &updatedTask(const UpdatedEvent &event) { return event.attachmentDownloadTask(); }
    static const Task &updatedOldTask(const UpdatedEvent &event) { return event.oldAttachmentDownloadTask(); }
    static const Task &deletedTask(const DeletedEvent &event) { return event.deletedAttachmentDownloadTask(); }
};

// Attachments 3 and 7 of message 100, without tasks.
template <typename Twin>
class AttachmentTaskEngineTest : public AttachmentFixture
{
protected:
    // The base set-up goes first because both attachments refer to message 100 in room 10, which
    // it stores. The commit at the end lets a test begin with no write pending.
    void SetUp() override
    {
        AttachmentFixture::SetUp();
        addAttachment(attachment(3, 100, 10));
        addAttachment(attachment(7, 100, 10));
        finishTurn();
    }
};

using Twins = testing::Types<UploadTwin, DownloadTwin>;
TYPED_TEST_SUITE(AttachmentTaskEngineTest, Twins);

TYPED_TEST(AttachmentTaskEngineTest, CreateUpdateAndDeleteAnnounceEachChange)
{
    using Twin = TypeParam;
    // The fixture is a template, so its inherited members are found only through this-> or a
    // qualified name.
    Engine &engine = this->engine();
    EventsOfClass<typename Twin::CreatedEvent> created(&engine);
    EventsOfClass<typename Twin::UpdatedEvent> updated(&engine);
    EventsOfClass<typename Twin::DeletedEvent> deleted(&engine);
    // Both are tasks of attachment 3 and differ in path and state, so the update has to carry over
    // both fields.
    const auto first = Twin::task(3, "/files/3", false);
    const auto paused = Twin::task(3, "/files/3-b", true);

    Twin::create(engine, first);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(Twin::createdTask(created.at(0)), first);
    // The event carries the task's attachment as well; the expected one is rebuilt from the
    // arguments SetUp used.
    EXPECT_EQ(created.at(0).attachment(), AttachmentFixture::attachment(3, 100, 10));

    Twin::update(engine, paused);
    // The same task is written twice on purpose: the first event must name the created task as the
    // old one, the second the paused task, which is what was stored just before each call.
    Twin::update(engine, paused);
    ASSERT_EQ(updated.size(), 2u);
    EXPECT_EQ(Twin::updatedTask(updated.at(0)), paused);
    EXPECT_EQ(Twin::updatedOldTask(updated.at(0)), first);
    // Announced also when nothing changed.
    EXPECT_EQ(Twin::updatedOldTask(updated.at(1)), paused);
    EXPECT_EQ(Twin::find(engine, 3), paused);

    Twin::remove(engine, 3);
    ASSERT_EQ(deleted.size(), 1u);
    // The event holds the task as last updated, not as created.
    EXPECT_EQ(Twin::deletedTask(deleted.at(0)), paused);
    EXPECT_TRUE(Twin::find(engine, 3).isNull());
    // Comes last because storedRows commits the turn; the lookup above still ran inside it.
    EXPECT_EQ(this->storedRows(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(Twin::kTable)),
              QStringLiteral("0"));
}

TYPED_TEST(AttachmentTaskEngineTest, DeletionByIdsTakesOnlyTasksWhoseIdIsListed)
{
    using Twin = TypeParam;
    Engine &engine = this->engine();
    Twin::create(engine, Twin::task(3, "/files/3", false));
    Twin::create(engine, Twin::task(7, "/files/7", false));
    EventsOfClass<typename Twin::DeletedEvent> deleted(&engine);
    LogCapture log;

    // Id 5 has no task, 7 is listed twice and 3 is not listed. That must give one deletion, no log
    // line for the unknown or the repeated id, and task 3 left over.
    Twin::removeByIds(engine, {5, 7, 7});

    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(Twin::deletedTask(deleted.at(0)).attachmentId(), 7);
    EXPECT_EQ(log.count(), 0);
    const auto remaining = Twin::all(engine);
    ASSERT_EQ(remaining.size(), 1);
    EXPECT_EQ(remaining.first().attachmentId(), 3);
}

// The walk is one savepoint: a refused second deletion brings the first task back, in the file and the cache.
TYPED_TEST(AttachmentTaskEngineTest, DeletionByIdsRefusedAtTheSecondTaskLeavesBothTasks)
{
    using Twin = TypeParam;
    Engine &engine = this->engine();
    Twin::create(engine, Twin::task(3, "/files/3", false));
    Twin::create(engine, Twin::task(7, "/files/7", false));
    // The trigger is created by another process, which could not get SQLite's write lock while
    // this turn held it.
    this->finishTurn();
    SqliteCli(this->databasePath())
        .run(QStringLiteral("CREATE TRIGGER REFUSE_SECOND_TASK BEFORE DELETE ON ") + QLatin1String(Twin::kTable)
             + QStringLiteral(" WHEN OLD.ATTACHMENT_ID = 7 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    const QString select = QStringLiteral("SELECT * FROM ") + QLatin1String(Twin::kTable);
    const QString rowsBefore = this->storedRows(select);
    EventsOfClass<typename Twin::DeletedEvent> deleted(&engine);

    EXPECT_THROW(Twin::removeByIds(engine, {3, 7}), StorageException);

    // The deletion of task 3 was announced before that of task 7 was refused, and the rollback
    // does not take the event back. Receivers have then heard of a deletion that did not last.
    EXPECT_EQ(deleted.size(), 1u);
    EXPECT_EQ(this->storedRows(select), rowsBefore);
    EXPECT_EQ(Twin::find(engine, 3), Twin::task(3, "/files/3", false));
    EXPECT_EQ(Twin::all(engine).size(), 2);
}

// What lies at the task's path. AttachmentDeleted is the exception: the file has the right size
// and the attachment's row is removed instead.
enum class FileAtPath { RightSize, Missing, OneByteShort, Directory, AttachmentDeleted };

struct StaleRow
{
    const char *name;
    // The plain enum value; the test wraps it in AttachmentDownloadTaskState when it adds the
    // task.
    AttachmentDownloadTaskState::Value state;
    FileAtPath file;
    bool isDeleted;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const StaleRow &row, std::ostream *out)
{
    *out << row.name;
}

// Uses WithParamInterface because the fixture already brings in testing::Test; TestWithParam would
// add it a second time.
class StaleDownloadTaskTest : public AttachmentFixture, public testing::WithParamInterface<StaleRow>
{
};

// The size stored in the attachment; the file that is one byte short gets 4 bytes.
constexpr qint64 kFileSize = 5;

TEST_P(StaleDownloadTaskTest, OnlyCompletedTasksWhoseFileNoLongerMatchesAreDeleted)
{
    const StaleRow &row = GetParam();
    const QString path = m_folder.filePath(QStringLiteral("download-9"));
    switch (row.file) {
    case FileAtPath::RightSize:
    // Gets a full-size file, so that only the absent attachment can make the task stale.
    case FileAtPath::AttachmentDeleted:
    case FileAtPath::OneByteShort: {
        // The destructor closes the file at the end of this block, which flushes the bytes before
        // the engine looks at the size.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(row.file == FileAtPath::OneByteShort ? kFileSize - 1 : kFileSize, 'x'));
        break;
    }
    // Something does exist at this path, so a check for mere existence would wrongly keep the
    // completed task.
    case FileAtPath::Directory:
        ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("download-9")));
        break;
    case FileAtPath::Missing:
        break;
    }
    addAttachment(attachment(9, 100, 10, kFileSize));
    addDownloadTask(9, path, AttachmentDownloadTaskState(row.state));
    // Committed so that the separate sqlite3 process sees the attachment and can write. Its
    // deletion passes the engine by and leaves the task behind, as the Active and Paused rows
    // confirm by expecting to find it.
    finishTurn();
    if (row.file == FileAtPath::AttachmentDeleted)
        SqliteCli(databasePath()).run(QStringLiteral("DELETE FROM ATTACHMENT WHERE ATTACHMENT_ID = 9"));

    EventsOfClass<AttachmentDownloadTaskDeletedEngineEvent> deleted(&engine());
    LogCapture log;
    engine().attachmentDownloadTaskEngine()->deleteStaleAttachmentDownloadTasks();

    EXPECT_EQ(deleted.size(), row.isDeleted ? 1u : 0u);
    EXPECT_EQ(engine().attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(9).isNull(),
              row.isDeleted);
    // An Active or Paused task without its attachment is passed over silently; only a completed
    // one is reported, and it is deleted too.
    const bool isAttachmentLogged =
        row.file == FileAtPath::AttachmentDeleted && row.state == AttachmentDownloadTaskState::Completed;
    // The inner quotation marks are part of the expected text, as when a QString is streamed to
    // QDebug.
    EXPECT_EQ(log.texts(), isAttachmentLogged
                               ? QStringList{QStringLiteral("\"Attachment not found by attachmentId=9.\"")}
                               : QStringList());
    // The check never touches the file itself.
    EXPECT_EQ(QFileInfo::exists(path), row.file != FileAtPath::Missing);
}

StaleRow staleRow(const char *name, AttachmentDownloadTaskState::Value state, FileAtPath file)
{
    // Derives the expectation from the other two columns: completedOneByteShort gives true,
    // activeMissing and completedRightSize give false. Four of the 15 rows expect a deletion.
    const bool isDeleted = state == AttachmentDownloadTaskState::Completed && file != FileAtPath::RightSize;
    return StaleRow{name, state, file, isDeleted};
}

// The row names become part of the test names, so they have to be unique within this suite.
INSTANTIATE_TEST_SUITE_P(
    StatesAndFiles, StaleDownloadTaskTest,
    testing::Values(
        staleRow("activeRightSize", AttachmentDownloadTaskState::Active, FileAtPath::RightSize),
        staleRow("activeMissing", AttachmentDownloadTaskState::Active, FileAtPath::Missing),
        staleRow("activeOneByteShort", AttachmentDownloadTaskState::Active, FileAtPath::OneByteShort),
        staleRow("activeDirectory", AttachmentDownloadTaskState::Active, FileAtPath::Directory),
        staleRow("activeAttachmentDeleted", AttachmentDownloadTaskState::Active, FileAtPath::AttachmentDeleted),
        staleRow("pausedRightSize", AttachmentDownloadTaskState::Paused, FileAtPath::RightSize),
        staleRow("pausedMissing", AttachmentDownloadTaskState::Paused, FileAtPath::Missing),
        staleRow("pausedOneByteShort", AttachmentDownloadTaskState::Paused, FileAtPath::OneByteShort),
        staleRow("pausedDirectory", AttachmentDownloadTaskState::Paused, FileAtPath::Directory),
        staleRow("pausedAttachmentDeleted", AttachmentDownloadTaskState::Paused, FileAtPath::AttachmentDeleted),
        staleRow("completedRightSize", AttachmentDownloadTaskState::Completed, FileAtPath::RightSize),
        staleRow("completedMissing", AttachmentDownloadTaskState::Completed, FileAtPath::Missing),
        staleRow("completedOneByteShort", AttachmentDownloadTaskState::Completed, FileAtPath::OneByteShort),
        staleRow("completedDirectory", AttachmentDownloadTaskState::Completed, FileAtPath::Directory),
        staleRow("completedAttachmentDeleted", AttachmentDownloadTaskState::Completed, FileAtPath::AttachmentDeleted)),
    rowName<StaleRow>);

class DownloadTaskTimerTest : public AttachmentFixture
{
};

TEST_F(DownloadTaskTimerTest, TheStaleCheckRepeatsHourlyFromTheStart)
{
    // Takes the first QTimer among the engine's descendants; a further timer there could make this
    // test look at the wrong one.
    QTimer *timer = engine().attachmentDownloadTaskEngine()->findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    // One hour in milliseconds: 60 * 60 * 1000.
    EXPECT_EQ(timer->interval(), 3600000);
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_TRUE(timer->isActive());
}

} // namespace
