/*
 * Checks how stack frames become text and how the Linux walker collects them. The formatting tests
 * use made-up frames, either passed straight to frameText or handed out by a fixed walker, so
 * their results are exact. The Linux tests walk the real stack of the test program, where
 * addresses and depth vary, and therefore check only names, counts and which fields are filled.
 */
#include "impl/StackWalkerImpl.h"
#include "impl/StackWalkerImplLinux.h"
#include "RowName.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using execution_monitor_impl::StackWalkerImpl;
using execution_monitor_impl::StackWalkerImplLinux;

struct FrameTextCase
{
    const char *name;
    StackFrame frame;
    const char *expected;
};

class FrameTextTest : public testing::TestWithParam<FrameTextCase>
{
};

TEST_P(FrameTextTest, FormatsTheFrame)
{
    EXPECT_EQ(StackWalkerImpl::frameText(GetParam().frame), QString::fromUtf8(GetParam().expected));
}

StackFrame frame(quint64 address, const char *function, const char *module, const char *source, int line)
{
    return StackFrame{address, QString::fromUtf8(function), QString::fromUtf8(module), QString::fromUtf8(source),
                      line};
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTextTest,
    testing::Values(
        FrameTextCase{"ModuleFunctionAndLine", frame(0x401000, "Server::start()", "/opt/app/server", "Server.cpp", 42),
                      "/opt/app/server - Server::start(), line: 42"},
        FrameTextCase{"FunctionWithoutSourceHasNoLinePart", frame(0x401000, "Server::start()", "", "", 42),
                      "Server::start()"},
        FrameTextCase{"SourceWithUnknownLinePrintsZero", frame(0x401000, "f", "", "f.cpp", 0), "f, line: 0"},
        FrameTextCase{"ShortAddressPadsToEightDigits", frame(0x1234abc, "", "", "", 0), "0x01234abc()"},
        FrameTextCase{"AddressAtShortLimitKeepsEightDigits", frame(0xFFFFFFFFu, "", "", "", 0), "0xffffffff()"},
        FrameTextCase{"LongAddressPadsToSixteenDigits", frame(0x100000000ull, "", "", "", 0), "0x0000000100000000()"},
        FrameTextCase{"FullWidthAddress", frame(0x7ffd12345678abcdull, "", "", "", 0), "0x7ffd12345678abcd()"},
        FrameTextCase{"ModuleWithoutFunctionShowsAddress", frame(0xabc, "", "/lib/libc.so.6", "", 0),
                      "/lib/libc.so.6 - 0x00000abc()"},
        FrameTextCase{"AddressWithSourceKeepsLinePart", frame(0xabc, "", "", "x.cpp", 7), "0x00000abc(), line: 7"}),
    rowName<FrameTextCase>);

// Hands out fixed frames, to show how the call-stack text is put together.
class FixedStackWalker : public StackWalkerImpl
{
public:
    explicit FixedStackWalker(QList<StackFrame> frames)
        : m_frames(std::move(frames))
    {
    }

    QList<StackFrame> walk(int skipFrames, int maxFrames) override
    {
        // maxFrames includes the skipped frames: skipping 1 of at most 3 returns up to 2. Without
        // qMax, skipping 3 of at most 2 would give mid() a length of -1, which means all the
        // remaining frames.
        return m_frames.mid(skipFrames, qMax(0, maxFrames - skipFrames));
    }

private:
    QList<StackFrame> m_frames;
};

TEST(CallStackTextTest, NoFramesGiveAnEmptyText)
{
    FixedStackWalker walker({});
    EXPECT_EQ(walker.callStackText(0, 150), QString());
}

TEST(CallStackTextTest, FramesAreLinesWithoutAFinalLineFeed)
{
    FixedStackWalker walker({frame(0x10, "inner()", "/bin/app", "", 0), frame(0x20, "", "", "", 0),
                             frame(0x30, "outer()", "", "o.cpp", 3)});
    // The middle frame has neither module nor function, so its line is the padded address alone.
    EXPECT_EQ(walker.callStackText(0, 150), QStringLiteral("/bin/app - inner()\n0x00000020()\nouter(), line: 3"));
}

// Inlined, this function would have no frame of its own for the test below to find by name.
[[gnu::noinline]] QString knownCallerOfTheWalker()
{
    const QString text = StackWalkerImplLinux().callStackText(0, 150);
    // Keeps this frame on the stack: no tail call into the walker.
    asm volatile("" ::: "memory");
    return text;
}

TEST(StackWalkerImplLinuxTest, CallStackFromOwnContextNamesTheCaller)
{
    const QStringList lines = knownCallerOfTheWalker().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    // With nothing skipped, the walk starts at the walker's own frame.
    EXPECT_TRUE(lines.constFirst().contains(QStringLiteral("StackWalkerImplLinux::walk"))) << lines.constFirst().toStdString();
    // Searched for instead of expected at a fixed index, because frames of the walker itself come
    // first.
    const auto caller = std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.contains(QStringLiteral("knownCallerOfTheWalker()"));
    });
    ASSERT_NE(caller, lines.cend()) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(caller->startsWith(QCoreApplication::applicationFilePath() + QStringLiteral(" - ")))
        << caller->toStdString();
}

TEST(StackWalkerImplLinuxTest, SkippedFramesCountTowardsTheMaximum)
{
    StackWalkerImplLinux walker;
    // The skipped frame uses up one of the three, which leaves two.
    EXPECT_EQ(walker.walk(1, 3).size(), 2);
    EXPECT_EQ(walker.walk(0, 3).size(), 3);
    EXPECT_TRUE(walker.walk(0, 0).isEmpty());
}

TEST(StackWalkerImplLinuxTest, FramesCarryAddressesAndNoInventedSourceLines)
{
    const QList<StackFrame> frames = StackWalkerImplLinux().walk(0, 150);
    ASSERT_FALSE(frames.isEmpty());
    for (const StackFrame &walked : frames) {
        EXPECT_NE(walked.m_address, 0u);
        // The walker fills in no source file, so frameText prints these frames without a line
        // part.
        EXPECT_TRUE(walked.m_sourceFileName.isEmpty());
        EXPECT_EQ(walked.m_line, 0);
    }
}

} // namespace
