/*
 * Crashes child processes on purpose, then checks how they died and what report they left. Inside
 * EXPECT_EXIT the child calls prepareChild, which sends reports to a file, and then faults under
 * ExecutionMonitor::execute; the parent checks the exit status and, in most tests, the file. A
 * parameterized test covers kinds of fault and threads, and separate tests cover a fault during
 * the report, a damaged stack, a stuck handler, an unmonitored thread and a missing handler. The
 * last two tests call the text helpers directly, without a crash.
 */
#include "ExecutionMonitor.h"
#include "MonitoredThread.h"
#include "impl/CrashSignalHandler.h"
#include "impl/ExecutionMonitorImpl.h"

#include "RowName.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <memory>
#include <thread>

namespace {

using execution_monitor_impl::CrashSignalHandler;
using execution_monitor_impl::ExecutionMonitorImpl;

constexpr const char *kReportFileVariable = "EXECUTION_MONITOR_TEST_REPORT_FILE";
constexpr const char *kAccessViolationReportText =
    "The thread tried to read from or write to a virtual address that it does not have appropriate access to.";
// Ends with the quote that opens the fault's description; the test's head adds the closing one.
constexpr const char *kHeading = "Unable to continue because of a hardware or system error:\n\n\"";
constexpr const char *kClosing = "\n\nSorry, but this error is unrecoverable, application will be closed.";

// The faults, each in a function of its own so that the call stack can be checked for its name. The
// sanitizers are kept out of them: the point is the hardware fault, not the sanitizer's report of it.
__attribute__((noinline, no_sanitize("undefined"))) void divideIntegerByZero()
{
    // volatile keeps the compiler from folding or dropping the division, so the processor really
    // executes it.
    volatile int divisor = 0;
    [[maybe_unused]] volatile int quotient = 7 / divisor;
}

// Never reached; it only tells the compiler that the recursion has an end.
volatile int g_recursionLimit = -1;

[[gnu::noinline]] int recurseWithoutEnd(int depth)
{
    if (depth == g_recursionLimit) {
        return 0;
    }
    // The volatile array gives each call a real frame of at least 64 bytes, so the recursion does
    // use up the stack.
    volatile char frame[64];
    frame[0] = static_cast<char>(depth);
    // The use of the result after the call keeps the recursion from becoming a loop.
    return recurseWithoutEnd(depth + 1) + frame[0];
}

[[gnu::noinline]] void executeIllegalInstruction()
{
    // On x86 this becomes the ud2 instruction, which raises SIGILL.
    __builtin_trap();
}

[[gnu::noinline]] void hitBreakpoint()
{
    asm volatile("int3");
}

#if defined(__x86_64__)
// Points the stack and frame pointers into mapped but unreadable memory, which the unwinder takes for a stack, so that
// the walk of the crash report faults too.
[[gnu::noinline]] void faultWithDamagedStackPointer()
{
    const long pageSize = sysconf(_SC_PAGESIZE);
    char *unreadable = static_cast<char *>(
        mmap(nullptr, 2 * pageSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    // The middle of the two pages, so reads on either side of the pointer hit unreadable memory.
    char *damagedStackPointer = unreadable + pageSize;
    // Without a $ sign, "movq 0" is a read from address 0. It has to come last, so that the fault
    // happens with both registers already damaged; the signal can then only be handled on the
    // alternate stack.
    asm volatile("movq %0, %%rsp\n\tmovq %0, %%rbp\n\tmovq 0, %%rax" : : "r"(damagedStackPointer) : "rax", "memory");
}
#endif

// Keeps the calling thread alive while another one crashes. pause returns after a handled signal,
// hence the loop.
void waitForever()
{
    for (;;) {
        pause();
    }
}

// Runs the crash from the event loop of another thread. The target must be moved before
// invokeMethod: only then is the call queued to that thread instead of running directly on this
// one. Neither object is deleted, as the process is expected to die first.
void runInMonitoredThread(const std::function<void()> &crash)
{
    auto *thread = new MonitoredThread;
    thread->start();
    auto *target = new QObject;
    target->moveToThread(thread);
    QMetaObject::invokeMethod(target, crash);
    waitForever();
}

// The death-test child runs the test body again in a fresh process; it inherits the report file's path
// through the environment, so the parent and the child agree on it.
class CrashReportDeathTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Must be set before EXPECT_EXIT, which reads the style when it starts the child.
        testing::FLAGS_gtest_death_test_style = "threadsafe";
        // Already set means that this is the child: it takes over the parent's path and leaves
        // m_directory null.
        if (qEnvironmentVariableIsSet(kReportFileVariable)) {
            m_reportPath = qEnvironmentVariable(kReportFileVariable);
            return;
        }
        m_directory = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_directory->isValid());
        m_reportPath = m_directory->filePath(QStringLiteral("report.txt"));
        qputenv(kReportFileVariable, m_reportPath.toUtf8());
    }

    void TearDown() override
    {
        // Only the process that made the directory clears the variable. If it stayed set, the next
        // test would take itself for a child and use a path whose directory is gone.
        if (m_directory) {
            qunsetenv(kReportFileVariable);
        }
    }

    // Runs in the child: no core file, and the report goes to the file.
    void prepareChild() const
    {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const QString path = m_reportPath;
        ExecutionMonitor::setCrashReportHandler([path](const QString &report) { writeFile(path, report.toUtf8()); });
    }

    QString readReport() const { return QString::fromUtf8(readFile(m_reportPath)); }

    QString m_reportPath;
    std::unique_ptr<QTemporaryDir> m_directory;
};

// One row of the fault table: the crash to run in the child, and the signal and report contents
// the parent expects from it.
struct FaultCase
{
    const char *name;
    std::function<void()> crash;
    int signalNumber;
    const char *description;
    const char *threadName;
    // Looked for inside the first frame's text, which may also carry a module name.
    const char *faultingFunction;
    // True for endless recursion, whose stack is deeper than the walk's limit of 150 frames.
    bool fillsTheCallStack;
};

class FaultReportTest : public CrashReportDeathTest, public testing::WithParamInterface<FaultCase>
{
};

TEST_P(FaultReportTest, ReportsTheFaultAndEndsWithItsSignal)
{
    const FaultCase &row = GetParam();
    // The empty pattern accepts any error output, so only the exit status is judged here.
    EXPECT_EXIT(
        {
            prepareChild();
            ExecutionMonitor::execute(row.crash);
        },
        testing::KilledBySignal(row.signalNumber), "");

    const QString report = readReport();
    ASSERT_FALSE(report.isEmpty());
    const QString head = QString::fromUtf8(kHeading) + QString::fromUtf8(row.description)
                       + QStringLiteral("\"\n\nThread: ") + QString::fromUtf8(row.threadName)
                       + QStringLiteral("\n\nCall stack:\n");
    // Both ends are asserted rather than expected, because cutting out the call stack below relies
    // on their lengths.
    ASSERT_TRUE(report.startsWith(head)) << report.toStdString();
    ASSERT_TRUE(report.endsWith(QString::fromUtf8(kClosing))) << report.toStdString();

    // Takes what lies between head and closing: the closing has 69 characters, so a report of 1000
    // with a head of 200 leaves 731.
    const QString callStack = report.mid(head.size(), report.size() - head.size() - qstrlen(kClosing));
    const QStringList frames = callStack.split(QLatin1Char('\n'));
    EXPECT_LE(frames.size(), ExecutionMonitorImpl::kMaxCallStackFrames);
    if (row.fillsTheCallStack) {
        EXPECT_EQ(frames.size(), ExecutionMonitorImpl::kMaxCallStackFrames);
    }
    // Splitting an empty text gives one empty string, so this catches an empty call stack as well
    // as a blank line, and constFirst below has an element in either case.
    EXPECT_FALSE(frames.contains(QString())) << callStack.toStdString();
    EXPECT_TRUE(frames.constFirst().contains(QString::fromUtf8(row.faultingFunction))) << callStack.toStdString();
}

// Stack bounds and the alternate signal stack are set up per thread, so the two recursion rows
// exercise separate setups. Rows that crash on another thread expect that thread's object name in
// the report.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultReportTest,
    testing::Values(
        FaultCase{"NullRead", [] { ExecutionMonitor::simulateCrashInCurrentThread(); }, SIGSEGV, kAccessViolationReportText,
                  "Main Thread", "ExecutionMonitor::simulateCrashInCurrentThread()", false},
        FaultCase{"IntegerDivisionByZero", [] { divideIntegerByZero(); }, SIGFPE,
                  "The thread tried to divide an integer value by an integer divisor of zero.", "Main Thread",
                  "divideIntegerByZero()", false},
        FaultCase{"UnboundedRecursion", [] { recurseWithoutEnd(0); }, SIGSEGV, "The thread used up its stack.",
                  "Main Thread", "recurseWithoutEnd(int)", true},
        FaultCase{"IllegalInstruction", [] { executeIllegalInstruction(); }, SIGILL,
                  "The thread tried to execute an invalid instruction.", "Main Thread",
                  "executeIllegalInstruction()", false},
        FaultCase{"Breakpoint", [] { hitBreakpoint(); }, SIGTRAP, "A breakpoint was encountered.", "Main Thread",
                  "hitBreakpoint()", false},
        FaultCase{"WorkerThread",
                  [] {
                      ExecutionMonitor::simulateCrashInWorkerThread();
                      waitForever();
                  },
                  SIGSEGV, kAccessViolationReportText, "ExecutionMonitorCrashSimulatorWorkerThread",
                  "ExecutionMonitor::simulateCrashInCurrentThread()", false},
        FaultCase{"MonitoredThreadEventLoop",
                  [] { runInMonitoredThread([] { ExecutionMonitor::simulateCrashInCurrentThread(); }); }, SIGSEGV,
                  kAccessViolationReportText, "MonitoredThread", "ExecutionMonitor::simulateCrashInCurrentThread()", false},
        FaultCase{"UnboundedRecursionOnMonitoredThread", [] { runInMonitoredThread([] { recurseWithoutEnd(0); }); },
                  SIGSEGV, "The thread used up its stack.", "MonitoredThread", "recurseWithoutEnd(int)", true}),
    rowName<FaultCase>);

// The handler set here replaces the one from prepareChild and faults itself. A hardware fault is
// not a C++ exception, so the catch around the report does not see it; the exit status tells this
// end apart from death by the first signal.
TEST_F(CrashReportDeathTest, FaultInsideTheCrashHandlerEndsTheProcessAtOnce)
{
    EXPECT_EXIT(
        {
            prepareChild();
            ExecutionMonitor::setCrashReportHandler(
                [](const QString &) { ExecutionMonitor::simulateCrashInCurrentThread(); });
            ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
        },
        testing::ExitedWithCode(CrashSignalHandler::kSecondFaultExitStatus), "");
}

#if defined(__x86_64__)
// The frames are left unchecked, since the walk may break off anywhere. Heading, thread name and
// closing must still be there, and the process must die of the original SIGSEGV rather than exit
// with the second-fault status.
TEST_F(CrashReportDeathTest, DamagedStackStillGivesTheReport)
{
    EXPECT_EXIT(
        {
            prepareChild();
            ExecutionMonitor::execute([] { faultWithDamagedStackPointer(); });
        },
        testing::KilledBySignal(SIGSEGV), "");

    const QString report = readReport();
    EXPECT_TRUE(report.startsWith(QString::fromUtf8(kHeading) + QString::fromUtf8(kAccessViolationReportText)
                                  + QStringLiteral("\"\n\nThread: Main Thread\n\nCall stack:\n")))
        << report.toStdString();
    EXPECT_TRUE(report.endsWith(QString::fromUtf8(kClosing))) << report.toStdString();
}
#endif

// The handler never gives control back, so the process can end only through the time limit,
// shortened here to one second.
TEST_F(CrashReportDeathTest, HandlerThatNeverReturnsIsCutShortByTheWatchdog)
{
    EXPECT_EXIT(
        {
            prepareChild();
            CrashSignalHandler::setReportTimeLimitSeconds(1);
            ExecutionMonitor::setCrashReportHandler([](const QString &) { waitForever(); });
            ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
        },
        testing::KilledBySignal(SIGALRM), "");
}

TEST_F(CrashReportDeathTest, ThreadWithoutMonitorIsNotIntercepted)
{
    // Accepts any signal or a non-zero exit status, because a sanitizer's handler may take the
    // fault and exit with a status of its own.
    const auto diedOfTheFault = [](int status) {
        return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
    };
    EXPECT_EXIT(
        {
            prepareChild();
            // The handlers are installed by the monitor of this thread, but the faulting thread has none.
            ExecutionMonitor::execute([] {
                std::thread unmonitored([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
                // Joining keeps this thread inside execute, with its monitor alive, while the
                // other one faults.
                unmonitored.join();
            });
        },
        diedOfTheFault, "");
    // The handler from prepareChild would have created the file, so its absence shows that no
    // report was delivered.
    EXPECT_FALSE(QFile::exists(m_reportPath));
}

TEST_F(CrashReportDeathTest, WithoutHandlerTheReportIsOneQuotedCriticalOfTheDefaultCategory)
{
    EXPECT_EXIT(
        {
            prepareChild();
            ExecutionMonitor::setCrashReportHandler({});
            static QString path;
            path = m_reportPath;
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                // A Qt message handler is a plain function pointer, so the lambda cannot capture
                // and gets the path through a static variable.
                QFile file(path);
                // Appending keeps earlier messages, so a second one would show up in the line
                // count below.
                if (file.open(QIODevice::Append)) {
                    // The two-argument arg fills %2 and %3 in one pass, so a percent sign with a
                    // digit in the category cannot be taken for a place marker.
                    file.write(QStringLiteral("%1|%2|%3\n").arg(type).arg(QString::fromUtf8(context.category), text).toUtf8());
                }
            });
            ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
        },
        testing::KilledBySignal(SIGSEGV), "");

    const QString logged = readReport();
    // The log holds the escaped form: a line feed of the report appears as a backslash and an n,
    // and its inner quote as a backslash and a quote.
    const QString expectedStart = QStringLiteral("%1|default|\"Unable to continue because of a hardware or system "
                                                 "error:\\n\\n\\\"The thread tried to read")
                                      .arg(QtCriticalMsg);
    EXPECT_TRUE(logged.startsWith(expectedStart)) << logged.toStdString();
    EXPECT_TRUE(logged.endsWith(QStringLiteral("application will be closed.\"\n"))) << logged.toStdString();
    // The report's own line feeds are escaped, so the one counted here is the message handler's,
    // written once per message.
    EXPECT_EQ(logged.count(QLatin1Char('\n')), 1) << logged.toStdString();
}

TEST(CrashReportTextTest, JoinsThePiecesWithSingleLineFeeds)
{
    EXPECT_EQ(ExecutionMonitorImpl::crashReportText(QStringLiteral("Something broke."), QStringLiteral("Worker"),
                                                    QStringLiteral("a()\nb()")),
              QStringLiteral("Unable to continue because of a hardware or system error:\n\n\"Something broke.\"\n\n"
                             "Thread: Worker\n\nCall stack:\na()\nb()\n\n"
                             "Sorry, but this error is unrecoverable, application will be closed."));
}

TEST(CrashReportTextTest, ThreadNameIsMainThreadOnTheApplicationThread)
{
    // Needs a QCoreApplication living on this thread; without one the object name would be
    // returned.
    EXPECT_EQ(ExecutionMonitorImpl::currentThreadName(), QStringLiteral("Main Thread"));
    QString workerName;
    // Qt adopts a std::thread on the first currentThread call and gives it no object name, so the
    // result is empty.
    std::thread worker([&] { workerName = ExecutionMonitorImpl::currentThreadName(); });
    worker.join();
    EXPECT_EQ(workerName, QString());
}

} // namespace
