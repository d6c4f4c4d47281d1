/*
 * Checks the in-memory caches of upload and download tasks against mocks of the data-access
 * objects behind them. A macro gives each cache a struct of uniform names, and a typed suite runs
 * the same cases through both. Together the cases pin one contract: the first read loads all tasks
 * at once, writes go to the data-access object before memory, a failed call leaves memory as it
 * was, and clearing brings a new load. The mocks are strict, so a data-access call that a case
 * didn't announce fails it.
 */
#include "storage_cache/AttachmentDownloadTaskCache.h"
#include "storage_cache/AttachmentUploadTaskCache.h"

#include "MockAttachmentDownloadTaskDao.h"
#include "MockAttachmentUploadTaskDao.h"
#include "StorageException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

// Both task caches run the same cases; a kind names its cache, its data-access calls and its texts.
#define TORVEX_TASK_KIND(KindName, Kind)                                                                             \
    struct KindName                                                                                                  \
    {                                                                                                                \
        using Cache = storage_cache_impl::Attachment##Kind##TaskCache;                                              \
        using Dao = MockAttachment##Kind##TaskDao;                                                                   \
        using Task = Attachment##Kind##Task;                                                                         \
        using State = Attachment##Kind##TaskState;                                                                   \
        static constexpr const char *className = "Attachment" #Kind "TaskCache";                                    \
        static auto &expectSelectAll(Dao &dao) { return EXPECT_CALL(dao, selectAllAttachment##Kind##Tasks()); }      \
        static auto &expectInsert(Dao &dao, const Task &task)                                                        \
        {                                                                                                            \
            return EXPECT_CALL(dao, insertAttachment##Kind##Task(task));                                             \
        }                                                                                                            \
        static auto &expectUpdate(Dao &dao, const Task &task)                                                        \
        {                                                                                                            \
            return EXPECT_CALL(dao, updateAttachment##Kind##Task(task));                                             \
        }                                                                                                            \
        static auto &expectDelete(Dao &dao, qint64 id)                                                               \
        {                                                                                                            \
            return EXPECT_CALL(dao, deleteAttachment##Kind##TaskByAttachmentId(id));                                 \
        }                                                                                                            \
        static void insert(Cache &cache, const Task &task) { cache.insertAttachment##Kind##Task(task); }            \
        static void update(Cache &cache, const Task &task) { cache.updateAttachment##Kind##Task(task); }            \
        static void remove(Cache &cache, qint64 id) { cache.deleteAttachment##Kind##TaskByAttachmentId(id); }      \
        static Task find(Cache &cache, qint64 id) { return cache.findAttachment##Kind##TaskByAttachmentId(id); }   \
        static QList<Task> all(Cache &cache) { return cache.selectAllAttachment##Kind##Tasks(); }                   \
    };

// The second argument is pasted into type and method names, which a template parameter can't do:
// Upload turns into AttachmentUploadTaskCache, insertAttachmentUploadTask and so on, and also into
// the className text. The expect functions return the expectation by reference, so a case can go
// on with WillOnce or Times. A method added for one kind has to exist under the matching name for
// the other.
TORVEX_TASK_KIND(UploadTaskKind, Upload)
TORVEX_TASK_KIND(DownloadTaskKind, Download)
#undef TORVEX_TASK_KIND

template <typename Kind>
class AttachmentTaskCacheTest : public testing::Test
{
protected:
    using Task = typename Kind::Task;

    // The default state is the one a missing task reports as well, so cases that care about the
    // state pass Paused.
    static Task task(qint64 id, const QString &path, typename Kind::State state = Kind::State::Active)
    {
        return Task(id, path, state);
    }

    // The debug text gives the number of tasks held, for example "AttachmentUploadTaskCache[2]".
    // It must not cause a load, which makes it a way to look at memory without touching the
    // data-access object.
    QString text() const { return cache.toString(); }
    QString expectedText(int count) const { return QStringLiteral("%1[%2]").arg(Kind::className).arg(count); }

    // Declared before the cache, which takes its address and is therefore built after it and
    // destroyed before it.
    StrictMock<typename Kind::Dao> dao;
    typename Kind::Cache cache{&dao};
};

using CachedTaskKinds = testing::Types<UploadTaskKind, DownloadTaskKind>;
// The fixture is a template, so the cases reach its members through this->.
TYPED_TEST_SUITE(AttachmentTaskCacheTest, CachedTaskKinds);

TYPED_TEST(AttachmentTaskCacheTest, OneLoadAnswersEveryReadInAttachmentIdOrder)
{
    using Kind = TypeParam;
    // No call is expected yet, so the strict mock would report a load started by the text alone.
    EXPECT_EQ(this->text(), this->expectedText(0));
    // WillOnce allows a single load for the whole case. It hands the tasks over as 9, 2, and the
    // cache has to give them back as 2, 9.
    Kind::expectSelectAll(this->dao).WillOnce(Return(QList{this->task(9, "/c"), this->task(2, "/a")}));

    EXPECT_EQ(Kind::find(this->cache, 9), this->task(9, "/c"));
    // Id 5 isn't among the loaded tasks. The answer is a null task from memory, without another
    // query.
    const auto missing = Kind::find(this->cache, 5);
    EXPECT_TRUE(missing.isNull());
    EXPECT_EQ(missing.state(), Kind::State::Active);
    EXPECT_EQ(Kind::all(this->cache), (QList{this->task(2, "/a"), this->task(9, "/c")}));
    EXPECT_EQ(this->text(), this->expectedText(2));
}

TYPED_TEST(AttachmentTaskCacheTest, WritesReachTheDatabaseThenMemory)
{
    using Kind = TypeParam;
    const auto paused = this->task(2, "/b", Kind::State::Paused);
    {
        // Expectations made in this block must be met in the order written, also after the block
        // ends. The load comes after the first insert and before the second, so its result already
        // holds "/a".
        testing::InSequence order;
        Kind::expectInsert(this->dao, this->task(2, "/a"));
        Kind::expectSelectAll(this->dao).WillOnce(Return(QList{this->task(2, "/a")}));
        Kind::expectInsert(this->dao, paused);
        Kind::expectUpdate(this->dao, this->task(2, "/c"));
        // The cache holds no task 7, yet the delete still has to reach the data-access object.
        Kind::expectDelete(this->dao, 7);
    }
    Kind::insert(this->cache, this->task(2, "/a"));
    // A second insert with the same id replaces the task in memory. Refusing duplicates is left to
    // the database, which the mock doesn't imitate.
    Kind::insert(this->cache, paused);
    EXPECT_EQ(Kind::find(this->cache, 2), paused);
    Kind::update(this->cache, this->task(2, "/c"));
    EXPECT_EQ(Kind::find(this->cache, 2), this->task(2, "/c"));
    Kind::remove(this->cache, 7);
    EXPECT_EQ(Kind::all(this->cache), QList{this->task(2, "/c")});
}

TYPED_TEST(AttachmentTaskCacheTest, AFailedWriteChangesNothingInMemory)
{
    using Kind = TypeParam;
    Kind::expectSelectAll(this->dao).WillOnce(Return(QList{this->task(2, "/a")}));
    // Only here to load the cache, so that the failing writes meet a task held in memory.
    Kind::find(this->cache, 2);
    // The exception has to pass through to the caller. Had the cache changed memory first, the
    // find at the end would show "/b" or nothing; and since one load is allowed, it can't recover
    // by reading again.
    Kind::expectUpdate(this->dao, this->task(2, "/b")).WillOnce(Throw(StorageException("here", "busy")));
    Kind::expectDelete(this->dao, 2).WillOnce(Throw(StorageException("here", "busy")));
    EXPECT_THROW(Kind::update(this->cache, this->task(2, "/b")), StorageException);
    EXPECT_THROW(Kind::remove(this->cache, 2), StorageException);
    EXPECT_EQ(Kind::find(this->cache, 2), this->task(2, "/a"));
}

TYPED_TEST(AttachmentTaskCacheTest, AFailedLoadPassesAndTheNextCallLoadsAgain)
{
    using Kind = TypeParam;
    // The first load fails and the second succeeds. A failed load must not count as a loaded,
    // empty cache, or task 4 would never be found.
    Kind::expectSelectAll(this->dao)
        .WillOnce(Throw(StorageException("here", "locked")))
        .WillOnce(Return(QList{this->task(4, "/d")}));
    EXPECT_THROW(Kind::all(this->cache), StorageException);
    EXPECT_EQ(this->text(), this->expectedText(0));
    EXPECT_EQ(Kind::find(this->cache, 4), this->task(4, "/d"));
}

TYPED_TEST(AttachmentTaskCacheTest, ClearForgetsAndTheNextCallLoadsAgain)
{
    using Kind = TypeParam;
    // Exactly two loads: one before the clear and one after it. The text check between them shows
    // 0 because clearing alone doesn't load.
    Kind::expectSelectAll(this->dao).Times(2).WillRepeatedly(Return(QList{this->task(4, "/d")}));
    Kind::find(this->cache, 4);
    this->cache.clear();
    EXPECT_EQ(this->text(), this->expectedText(0));
    Kind::find(this->cache, 4);
    EXPECT_EQ(this->text(), this->expectedText(1));
}

} // namespace
