/*
 * Runs file hash calculations on their worker thread and checks digests, errors, log entries and
 * object lifetime. A test starts a calculator on its own thread and waits on a signal spy, which
 * runs the event loop until the finished signal arrives; only then does it read error and result.
 * Most SHA-1 digests are compared with the sha1sum program, so the reference is computed outside
 * this process. Helpers queue work on the worker thread, either to hold it between two steps or to
 * wait until it has caught up.
 */
#include "WaitUntil.h"
#include "file_hash_calculator/FileHashCalculator.h"
#include "file_hash_calculator/impl/TaskManager.h"

#include "LogCapture.h"
#include "RowName.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace {

using qtaux_core_file_hash_calculator_impl::TaskManager;

constexpr qint64 MiB = 1048576;
// Upper bound for the waits in this test program. A wait ends as soon as its condition holds, so
// the full time is spent only when something fails.
constexpr int WaitMillis = 20000;

// The digest as the system's own sha1sum computes it.
QByteArray sha1sumOf(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("sha1sum"), {path});
    // A program that does not start, runs too long or exits with an error gives an empty array,
    // which no real digest equals.
    if (!process.waitForFinished(WaitMillis) || process.exitCode() != 0)
        return QByteArray();
    // The digest comes first in the output, ahead of the file name; the 20 bytes of a SHA-1 digest
    // make 40 hex digits.
    return process.readAllStandardOutput().left(40);
}

// An object living in the hash worker thread, to queue work there.
QObject *workerAnchor()
{
    // Created on first use and kept until the process ends, so queued calls always have a living
    // target. An object can only be moved by the thread it lives in and without a parent, and both
    // hold for a new one.
    static QObject *const anchor = [] {
        auto *const object = new QObject;
        object->moveToThread(TaskManager::instance()->workerThread());
        return object;
    }();
    return anchor;
}

// Returns once the worker thread has handled everything queued so far, and whatever that queued in
// turn (the deletion of finished tasks, which log as they go).
bool drainWorker()
{
    QSemaphore drained;
    QTimer::singleShot(0, workerAnchor(), [&drained] {
        // This second call is queued only when the first one runs, so it lands behind whatever the
        // earlier entries queued in the meantime.
        QTimer::singleShot(0, workerAnchor(), [&drained] { drained.release(); });
    });
    // Blocks the calling thread without running its event loop, and gives false on timeout.
    // Calling it on the worker thread would make that thread wait for itself.
    return drained.tryAcquire(1, WaitMillis);
}

// A log capture that the worker thread's last entries of the test cannot outlive.
class WorkerLogCapture : public LogCapture
{
public:
    // A derived destructor runs before that of its base, so the capture is still in place while
    // the last entries of the worker come in.
    ~WorkerLogCapture() { drainWorker(); }
};

// Holds the hash worker thread at one point of its event queue, so that a test can act between two
// steps of a calculation.
class WorkerGate
{
public:
    WorkerGate()
        : m_state(std::make_shared<State>())
    {
    }
    // A test that returns early on a failed assertion would otherwise leave the worker thread
    // blocked for the tests after it.
    ~WorkerGate() { open(); }

    // Queues the hold behind everything the worker thread has queued so far.
    void close()
    {
        // The queued call first reports that the worker has arrived and then blocks it, so
        // everything queued later has to wait. The lambda holds its own reference to the state and
        // does not touch the gate, which may be gone by then.
        QTimer::singleShot(0, workerAnchor(), [state = m_state] {
            state->held.release();
            state->opened.acquire();
        });
    }
    bool waitUntilHeld() { return m_state->held.tryAcquire(1, WaitMillis); }
    void open()
    {
        // The destructor calls this again after an explicit open, so the flag limits the gate to
        // one release. A release that comes before the worker arrives is kept by the semaphore,
        // and the hold then passes straight through.
        if (!m_isOpen) {
            m_isOpen = true;
            m_state->opened.release();
        }
    }

private:
    struct State
    {
        QSemaphore held;
        QSemaphore opened;
    };
    std::shared_ptr<State> m_state;
    bool m_isOpen = false;
};

class FileHashCalculatorTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The spy is connected before the start, so the end of the run cannot slip past it. Returns
    // false if no finished signal arrives in time.
    static bool runToEnd(FileHashCalculator &calculator)
    {
        QSignalSpy finished(&calculator, &FileHashCalculator::finished);
        calculator.start();
        return finished.wait(WaitMillis);
    }

    QTemporaryDir m_dir;
};

struct RangeCase
{
    const char *name;
    qint64 fileSize;
    qint64 startPos;
    // Exclusive end of the range, where -1 stands for the end of the file.
    qint64 endPos;
    FileHashCalculatorError::Value error;
    // The one critical message expected, read only for rows whose error is not NoError.
    const char *criticalText;
};

class FileHashCalculatorRangeTest : public FileHashCalculatorTest, public testing::WithParamInterface<RangeCase>
{
};

// A failing row must leave an empty result and exactly one critical message, and the test ends
// there. For the others, the selected bytes go into a second file, which sha1sum then hashes as a
// whole. With a range from 10 to 2 MiB + 5 that file holds 2097157 - 10 = 2097147 bytes.
TEST_P(FileHashCalculatorRangeTest, HashesTheRangeAsSha1sumDoes)
{
    const RangeCase &row = GetParam();
    const QByteArray content = patternBytes(row.fileSize);
    ASSERT_TRUE(writeFile(path("data"), content));
    // Declared ahead of the calculator and so destroyed after it, which lets it take in what is
    // logged while the calculator goes away.
    WorkerLogCapture log;
    FileHashCalculator calculator(QCryptographicHash::Sha1, path("data"), row.startPos, row.endPos);
    QSignalSpy progress(&calculator, &FileHashCalculator::progress);
    ASSERT_TRUE(runToEnd(calculator));

    EXPECT_EQ(calculator.error(), FileHashCalculatorError(row.error)) << calculator.error().name().toStdString();
    if (row.error != FileHashCalculatorError::NoError) {
        EXPECT_TRUE(calculator.result().isEmpty());
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QString::fromLatin1(row.criticalText)});
        return;
    }
    const qint64 end = row.endPos == -1 ? row.fileSize : row.endPos;
    ASSERT_TRUE(writeFile(path("slice"), content.mid(row.startPos, end - row.startPos)));
    EXPECT_EQ(calculator.result().toHex(), sha1sumOf(path("slice")));
    EXPECT_TRUE(log.contains(QtDebugMsg, QString::fromLatin1(calculator.result().toHex())));
    EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
    ASSERT_FALSE(progress.isEmpty());
    // Both arguments of the last progress signal must equal the length of the range, not the size
    // of the file; for an empty range both are 0.
    const QList<QVariant> last = progress.last();
    EXPECT_EQ(last.at(0).toLongLong(), end - row.startPos);
    EXPECT_EQ(last.at(1).toLongLong(), end - row.startPos);
}

// The limits are inclusive where a range may still be empty or reach the end: 7 to 7 is valid, and
// so is an end of 100 in a 100-byte file. An end of 6 in a 5-byte file is one too far.
INSTANTIATE_TEST_SUITE_P(Cases, FileHashCalculatorRangeTest,
    testing::Values(
        RangeCase{"EmptyFileWholeRange", 0, 0, -1, FileHashCalculatorError::NoError, ""},
        RangeCase{"SmallFileWholeRange", 5, 0, -1, FileHashCalculatorError::NoError, ""},
        RangeCase{"ThreeMebibytesAndOneByteInFourSteps", 3 * MiB + 1, 0, -1, FileHashCalculatorError::NoError, ""},
        RangeCase{"InnerRangeAcrossChunks", 3 * MiB + 1, 10, 2 * MiB + 5, FileHashCalculatorError::NoError, ""},
        RangeCase{"RangeFromTheMiddleToTheEnd", 2 * MiB, MiB - 3, -1, FileHashCalculatorError::NoError, ""},
        RangeCase{"EmptyRangeInsideTheFile", 100, 7, 7, FileHashCalculatorError::NoError, ""},
        RangeCase{"WholeRangeGivenExplicitly", 100, 0, 100, FileHashCalculatorError::NoError, ""},
        RangeCase{"StartPastTheEnd", 5, 10, -1, FileHashCalculatorError::RangeIsOutOfBoundsError,
                  "Invalid m_startPos= 10 ; m_fileSize= 5"},
        RangeCase{"NegativeStart", 5, -1, -1, FileHashCalculatorError::RangeIsOutOfBoundsError,
                  "Invalid m_startPos= -1 ; m_fileSize= 5"},
        RangeCase{"EndPastTheEnd", 5, 0, 6, FileHashCalculatorError::RangeIsOutOfBoundsError,
                  "Invalid m_endPos= 6 ; m_startPos= 0 , m_fileSize= 5"},
        RangeCase{"EndBeforeStart", 5, 3, 2, FileHashCalculatorError::RangeIsOutOfBoundsError,
                  "Invalid m_endPos= 2 ; m_startPos= 3 , m_fileSize= 5"}),
    rowName<RangeCase>);

TEST_F(FileHashCalculatorTest, OtherAlgorithmsMatchTheirDigests)
{
    const QByteArray content = patternBytes(MiB + 17);
    ASSERT_TRUE(writeFile(path("data"), content));
    // OpenSSL serves the first ones, the toolkit the last.
    for (const auto algorithm : {QCryptographicHash::Md5, QCryptographicHash::Sha256, QCryptographicHash::Sha512,
                                 QCryptographicHash::Sha3_256}) {
        FileHashCalculator calculator(algorithm, path("data"));
        ASSERT_TRUE(runToEnd(calculator));
        // The reference here is Qt's own hash of the same bytes in memory, since sha1sum covers
        // only SHA-1.
        EXPECT_EQ(calculator.result(), QCryptographicHash::hash(content, algorithm));
    }
}

// A directory exists under its path but cannot be hashed as a file, so it must give the same error
// as a missing one.
TEST_F(FileHashCalculatorTest, MissingFileOrDirectoryIsNoSuchFile)
{
    for (const QString &target : {path("missing"), m_dir.path()}) {
        FileHashCalculator calculator(QCryptographicHash::Sha1, target);
        ASSERT_TRUE(runToEnd(calculator));
        EXPECT_EQ(calculator.error(), FileHashCalculatorError(FileHashCalculatorError::NoSuchFileError));
        EXPECT_TRUE(calculator.result().isEmpty());
    }
}

// Each run has to start from a fresh state: the failing second run must not keep the first digest,
// and the third must not keep the error of the second.
TEST_F(FileHashCalculatorTest, SameCalculatorRunsTwiceInTurn)
{
    ASSERT_TRUE(writeFile(path("data"), "first"));
    FileHashCalculator calculator(QCryptographicHash::Sha1, path("data"));
    ASSERT_TRUE(runToEnd(calculator));
    const QByteArray first = calculator.result();
    EXPECT_EQ(first.toHex(), sha1sumOf(path("data")));

    QFile::remove(path("data"));
    ASSERT_TRUE(runToEnd(calculator));
    EXPECT_EQ(calculator.error(), FileHashCalculatorError(FileHashCalculatorError::NoSuchFileError));
    EXPECT_TRUE(calculator.result().isEmpty());

    ASSERT_TRUE(writeFile(path("data"), "second"));
    ASSERT_TRUE(runToEnd(calculator));
    EXPECT_EQ(calculator.error(), FileHashCalculatorError(FileHashCalculatorError::NoError));
    EXPECT_EQ(calculator.result().toHex(), sha1sumOf(path("data")));
}

TEST_F(FileHashCalculatorTest, SecondStartWhileRunningIsRefused)
{
    ASSERT_TRUE(writeFile(path("data"), patternBytes(2 * MiB)));
    WorkerLogCapture log;
    FileHashCalculator calculator(QCryptographicHash::Sha1, path("data"));
    QSignalSpy finished(&calculator, &FileHashCalculator::finished);
    calculator.start();
    // No event loop runs on this thread between the two calls, so for the calculator the first run
    // is still in progress.
    calculator.start();
    ASSERT_TRUE(finished.wait(WaitMillis));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Already started;"});
    EXPECT_EQ(calculator.result().toHex(), sha1sumOf(path("data")));
    // A later run on the same worker ends after anything the refused start could have caused.
    FileHashCalculator later(QCryptographicHash::Sha1, path("data"));
    ASSERT_TRUE(runToEnd(later));
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(FileHashCalculatorTest, CalculatorsStartedTogetherEachGetTheirOwnDigest)
{
    ASSERT_TRUE(writeFile(path("a"), patternBytes(3 * MiB)));
    // Base64 gives this file other bytes than the first one, so digests that were swapped or mixed
    // between the calculators would show.
    ASSERT_TRUE(writeFile(path("b"), patternBytes(2 * MiB + 3).toBase64()));
    FileHashCalculator first(QCryptographicHash::Sha1, path("a"));
    FileHashCalculator second(QCryptographicHash::Sha1, path("b"));
    QSignalSpy firstDone(&first, &FileHashCalculator::finished);
    QSignalSpy secondDone(&second, &FileHashCalculator::finished);
    first.start();
    second.start();
    ASSERT_TRUE(firstDone.wait(WaitMillis));
    // The second signal may already have come in during the wait for the first. QSignalSpy::wait
    // reacts only to new emissions, so without the count check it would then run into its timeout.
    ASSERT_TRUE(secondDone.count() == 1 || secondDone.wait(WaitMillis));
    EXPECT_EQ(first.result().toHex(), sha1sumOf(path("a")));
    EXPECT_EQ(second.result().toHex(), sha1sumOf(path("b")));
}

struct ChangeCase
{
    const char *name;
    // Runs on the test thread while the worker is held between its first and second step.
    std::function<void(const QString &path)> change;
    FileHashCalculatorError::Value error;
};

class FileHashCalculatorChangeTest : public FileHashCalculatorTest, public testing::WithParamInterface<ChangeCase>
{
};

// The order of the worker's queue decides where the change falls. The first gate goes in, start()
// puts the first step behind it, and the second gate goes behind that step. Opening the first gate
// lets one step run; the step that follows lands behind the second gate, so the file changes
// exactly between the two. Swapping start() with either close() would move the change to another
// point of the run.
TEST_P(FileHashCalculatorChangeTest, FileChangedBetweenTwoStepsEndsTheRun)
{
    ASSERT_TRUE(writeFile(path("data"), patternBytes(3 * MiB)));
    FileHashCalculator calculator(QCryptographicHash::Sha1, path("data"));
    QSignalSpy finished(&calculator, &FileHashCalculator::finished);
    WorkerGate beforeFirstStep, beforeSecondStep;
    beforeFirstStep.close();
    calculator.start();
    beforeSecondStep.close();
    ASSERT_TRUE(beforeFirstStep.waitUntilHeld());
    beforeFirstStep.open();
    ASSERT_TRUE(beforeSecondStep.waitUntilHeld());
    GetParam().change(path("data"));
    beforeSecondStep.open();
    ASSERT_TRUE(finished.wait(WaitMillis));
    EXPECT_EQ(calculator.error(), FileHashCalculatorError(GetParam().error)) << calculator.error().name().toStdString();
    EXPECT_TRUE(calculator.result().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FileHashCalculatorChangeTest,
    testing::Values(ChangeCase{"Deleted", [](const QString &path) { QFile::remove(path); },
                               FileHashCalculatorError::FileDeletedDuringProcessingError},
                    ChangeCase{"ReplacedByADirectory",
                               [](const QString &path) {
                                   QFile::remove(path);
                                   // The path exists again afterwards, but as a directory, and
                                   // this has to count as deleted rather than modified.
                                   QDir().mkdir(path);
                               },
                               FileHashCalculatorError::FileDeletedDuringProcessingError},
                    ChangeCase{"AppendedTo",
                               [](const QString &path) {
                                   QFile file(path);
                                   ASSERT_TRUE(file.open(QIODevice::Append));
                                   // The bytes may still sit in QFile's buffer here; its
                                   // destructor closes the file and writes them out before the
                                   // worker is let go.
                                   file.write("more");
                               },
                               FileHashCalculatorError::FileModifiedDuringProcessingError},
                    ChangeCase{"TouchedWithAnotherTime",
                               [](const QString &path) {
                                   QFile file(path);
                                   ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                                   // Contents and size stay as they were, so only the modification
                                   // time, set one day back, can give the change away. setFileTime
                                   // needs an open file, and ReadWrite opens it without
                                   // truncating.
                                   file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                                    QFileDevice::FileModificationTime);
                               },
                               FileHashCalculatorError::FileModifiedDuringProcessingError}),
    rowName<ChangeCase>);

// The gate is queued ahead of the task, so the calculator is destroyed before the worker gets to
// the first step. Once released, the task must log its deletion and nothing else at debug level,
// and the worker must still serve the next calculator.
TEST_F(FileHashCalculatorTest, DestroyingARunningCalculatorInterruptsItsTask)
{
    ASSERT_TRUE(writeFile(path("data"), patternBytes(2 * MiB)));
    WorkerLogCapture log;
    WorkerGate gate;
    gate.close();
    auto calculator = std::make_unique<FileHashCalculator>(QCryptographicHash::Sha1, path("data"));
    calculator->start();
    ASSERT_TRUE(gate.waitUntilHeld());
    calculator.reset();
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return log.contains(QtDebugMsg, "Deleted"); }, WaitMillis));
    EXPECT_EQ(log.texts(QtDebugMsg), QStringList{"Deleted"}) << "an interrupted run reports no digest";

    FileHashCalculator next(QCryptographicHash::Sha1, path("data"));
    ASSERT_TRUE(runToEnd(next));
    EXPECT_EQ(next.result().toHex(), sha1sumOf(path("data")));
}

TEST_F(FileHashCalculatorTest, CalculatorMayBeDestroyedInItsFinishedHandler)
{
    ASSERT_TRUE(writeFile(path("data"), "payload"));
    QPointer<FileHashCalculator> calculator = new FileHashCalculator(QCryptographicHash::Sha1, path("data"));
    QByteArray digest;
    // The digest is copied out first because the calculator is gone after the delete. The deletion
    // happens while the finished signal is still being emitted, so the emitting code must not
    // touch the calculator afterwards.
    QObject::connect(calculator, &FileHashCalculator::finished, [&] {
        digest = calculator->result();
        delete calculator;
    });
    // QObject emits destroyed from its destructor, so this wait ends only once the handler has
    // really deleted the calculator.
    QSignalSpy destroyed(calculator.data(), &QObject::destroyed);
    calculator->start();
    ASSERT_TRUE(destroyed.wait(WaitMillis));
    EXPECT_EQ(digest.toHex(), sha1sumOf(path("data")));
}

TEST_F(FileHashCalculatorTest, CalculatorDestroyedAsItsTaskEndsNeverTouchesTheTask)
{
    ASSERT_TRUE(writeFile(path("data"), "x"));
    WorkerLogCapture log;
    constexpr int Runs = 300;
    for (int i = 0; i < Runs; ++i) {
        auto calculator = std::make_unique<FileHashCalculator>(QCryptographicHash::Sha1, path("data"));
        calculator->start();
        // Give the worker a varying head start, so that some tasks end just as their calculator goes.
        for (int spin = 0; spin < (i % 30) * 200; ++spin)
            std::atomic_signal_fence(std::memory_order_seq_cst);
        calculator.reset();
    }
    // A task that got to its end may also log a digest, so only the "Deleted" entries are counted,
    // and one is expected for each run.
    ASSERT_TRUE(waitUntil([&] { return log.texts(QtDebugMsg).count("Deleted") >= Runs; }, WaitMillis));
    EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
}

} // namespace
