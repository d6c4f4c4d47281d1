/*
 * Tests the output view in two halves: the highlighter that colours a line's level word, and the
 * viewer that mixes a child process's output with event lines. Highlighter rows run through a
 * throwaway document, and the format laid over its first block is compared. The viewer tests steer
 * a live Python child that writes exactly the bytes it is told, so a test can decide where one
 * read ends and the next begins. Tests that count lines or compare the whole text clear the view
 * first, because the start of the child has already left event lines there.
 */
#include "output_view/Highlighter.h"
#include "output_view/ProcessViewer.h"

#include "LauncherFixture.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

struct LevelFormat
{
    // Offset in characters from the start of the line; -1 stands for a line without colour.
    int start = -1;
    int length = 0;
    QColor foreground;
    QColor background;
};

// The format the highlighter laid over the first block, or start -1 when it coloured nothing.
LevelFormat firstBlockFormat(const QString &line)
{
    QTextDocument document;
    Highlighter highlighter(&document);
    highlighter.setDocument(&document);
    document.setPlainText(line);
    // Attaching a document only schedules the highlighting for a later turn of the event loop;
    // this call does it now, so the formats can be read right away.
    highlighter.rehighlight();
    // A syntax highlighter puts its colours into the block's layout and leaves the text's own
    // character formats alone, so they have to be read from there.
    const QList<QTextLayout::FormatRange> ranges = document.firstBlock().layout()->formats();
    if (ranges.isEmpty())
        return {};
    const QTextLayout::FormatRange &range = ranges.first();
    return {range.start, range.length, range.format.foreground().color(), range.format.background().color()};
}

struct HighlightCase
{
    const char *name;
    const char *line;
    int start;
    int length;
    QColor foreground;
    QColor background;
};

class HighlighterTest : public testing::TestWithParam<HighlightCase>
{
};

TEST_P(HighlighterTest, ColoursTheLevelWordOnly)
{
    const HighlightCase &row = GetParam();
    const LevelFormat format = firstBlockFormat(QString::fromUtf8(row.line));
    EXPECT_EQ(format.start, row.start);
    // Rows without colour end here, as there is no word whose length and colours could be
    // compared.
    if (row.start < 0)
        return;
    EXPECT_EQ(format.length, row.length);
    EXPECT_EQ(format.foreground, row.foreground);
    EXPECT_EQ(format.background, row.background);
}

// The usual prefix, "12:00:01:002" and a blank, is 13 characters long, so the word starts at 13;
// in "1.5 |\tDEBUG|x" six characters come before it. The rows without colour mark the limits: the
// word must end at a separator, so INFORMATION and a word closing the line do not count, and
// letters or a hyphen in the prefix rule the line out.
INSTANTIATE_TEST_SUITE_P(
    Lines, HighlighterTest,
    testing::Values(
        HighlightCase{"Fatal", "12:00:01:002 FATAL main:1 - x", 13, 5, QColor("#FFFFFF"), QColor("#800000")},
        HighlightCase{"Critical", "12:00:01:002 CRITICAL a", 13, 8, QColor("#FFFFFF"), QColor("#FF0000")},
        HighlightCase{"Warning", "12:00:01:002 WARNING a", 13, 7, QColor("#000000"), QColor("#FFFF00")},
        HighlightCase{"Info", "12:00:01:002 INFO a", 13, 4, QColor("#FFFFFF"), QColor("#0000FF")},
        HighlightCase{"Debug", "12:00:01:002 DEBUG a", 13, 5, QColor("#000000"), QColor("#FFFFFF")},
        HighlightCase{"LowerCase", "12:00:01:002 warning a", 13, 7, QColor("#000000"), QColor("#FFFF00")},
        HighlightCase{"NoPrefix", "Info: started", 0, 4, QColor("#FFFFFF"), QColor("#0000FF")},
        HighlightCase{"BarsAndTabsInPrefix", "1.5 |\tDEBUG|x", 6, 5, QColor("#000000"), QColor("#FFFFFF")},
        HighlightCase{"Information", "INFORMATION here", -1, 0, {}, {}},
        HighlightCase{"HyphenDate", "2026-12-17 INFO x", -1, 0, {}, {}},
        HighlightCase{"WordAtEndOfLine", "12:00 INFO", -1, 0, {}, {}},
        HighlightCase{"NotAtStart", "server says INFO x", -1, 0, {}, {}}),
    rowName<HighlightCase>);

// Takes one command per line, a channel and the bytes in hex: "out 780a" writes "x" and a line
// break. Hex lets a chunk hold line breaks without ending the command, and the raw buffer avoids
// any translation of them. A chunk must not be empty, since the split has to give two parts.
const QString hexChunkWriter = QStringLiteral(
    "import sys\n"
    "for line in sys.stdin:\n"
    "    channel, data = line.split()\n"
    "    stream = sys.stdout if channel == 'out' else sys.stderr\n"
    "    stream.buffer.write(bytes.fromhex(data)); stream.buffer.flush()\n");

// A child that writes to its standard output or error exactly the bytes it is told, one chunk at a time.
class ProcessViewerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_process.setProgram(TORVEX_PYTHON3);
        m_process.setArguments({"-c", hexChunkWriter});
        // The viewer is attached before the start, or it would miss the first state changes that a
        // test below expects as the opening lines.
        m_viewer.setProcess(&m_process);
        m_process.start();
        ASSERT_TRUE(m_process.waitForStarted());
    }

    void TearDown() override
    {
        // The end of its input ends the script's loop, so the child exits by itself and the
        // process object is not destroyed while it still runs.
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }

    // Writes the chunk and turns the event loop until the view has taken it.
    void write(const QByteArray &chunk, const char *channel = "out")
    {
        // The wait compares the text with this copy, so a chunk must change what is shown or the
        // time runs out.
        const QString before = m_viewer.toPlainText();
        m_process.write(QByteArray(channel) + ' ' + chunk.toHex() + '\n');
        QTRY_VERIFY_WITH_TIMEOUT(m_viewer.toPlainText() != before, 10000);
    }

    // Text that ends in a line break gives an empty last element, which counts towards the size.
    QStringList viewLines() const { return m_viewer.toPlainText().split('\n'); }

    // Members are destroyed in reverse order, so the viewer goes before the process it watches.
    QProcess m_process;
    ProcessViewer m_viewer{nullptr};
};

// The event lines of the running child come first: state and start.
TEST_F(ProcessViewerTest, ShowsEventLinesInTheLoggersForm)
{
    const QStringList lines = viewLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d DEBUG .*- Process state "
                                                     "changed to Starting\\.$")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith("- Process state changed to Running.")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(" INFO ") && lines[2].endsWith("- Process started.")) << lines[2].toStdString();
}

TEST_F(ProcessViewerTest, LineBreaksBecomeOneAndBlankLinesGo)
{
    m_viewer.clear();
    // A carriage return with its line feed counts as one break, and the blank lines after "two"
    // vanish. The lone carriage return after "four" is a break as well.
    write("one\r\ntwo\r\n\r\n\nthree\n");
    write("four\r", "err");
    EXPECT_EQ(m_viewer.toPlainText(), "one\ntwo\nthree\nfour\n");
}

TEST_F(ProcessViewerTest, APartialLineJoinsAcrossAnEventLine)
{
    m_viewer.clear();
    write("half ");
    // The partial line is still open, so the event line is appended to it and closes it. "rest"
    // then starts a line of its own, and the empty element after its break makes three.
    qInfo() << "between";
    write("rest\n");
    const QStringList lines = viewLines();
    ASSERT_EQ(lines.size(), 3) << m_viewer.toPlainText().toStdString();
    EXPECT_TRUE(lines[0].startsWith("half ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("- between")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "rest");
}

TEST_F(ProcessViewerTest, ASplitMultiByteCharacterShowsAsReplacements)
{
    m_viewer.clear();
    const QByteArray euro = "\xe2\x82\xac";
    // Sending the first of the three bytes alone forces a separate read. Each read is decoded by
    // itself, so neither part forms the character and both show replacements.
    write("a" + euro.left(1));
    write(euro.mid(1) + "b\n");
    EXPECT_FALSE(m_viewer.toPlainText().contains(QChar(0x20AC)));
    EXPECT_TRUE(m_viewer.toPlainText().startsWith("a\uFFFD")) << m_viewer.toPlainText().toStdString();
    EXPECT_TRUE(m_viewer.toPlainText().endsWith("\uFFFDb\n")) << m_viewer.toPlainText().toStdString();
}

TEST_F(ProcessViewerTest, KeepsTheLast1000Blocks)
{
    m_viewer.clear();
    QByteArray lines;
    for (int i = 1; i <= 1001; ++i)
        lines += "line " + QByteArray::number(i) + '\n';
    write(lines);
    // The write returns at the first change, but so many lines may arrive in several reads, so the
    // end of the text is awaited separately.
    QTRY_VERIFY(m_viewer.toPlainText().endsWith("line 1001\n"));
    // 1001 lines and the empty block after them make 1002 blocks; the limit of 1000 drops the
    // first two.
    EXPECT_EQ(m_viewer.document()->blockCount(), ProcessViewer::MaximumBlockCount);
    // The empty block after the last line break is the newest one.
    EXPECT_EQ(m_viewer.document()->firstBlock().text(), "line 3");
    EXPECT_EQ(m_viewer.document()->lastBlock().text(), "");
}

// Reads that come one right after the other, more lines together than the view keeps, with an event line among
// them: the view ends as if each had gone in on its own.
TEST_F(ProcessViewerTest, ReadsInARowKeepTheLast1000Blocks)
{
    m_viewer.clear();
    for (int chunk = 0; chunk < 3; ++chunk) {
        QByteArray lines;
        for (int i = 1; i <= 600; ++i)
            lines += "line " + QByteArray::number(chunk * 600 + i) + '\n';
        // Goes straight to the child without waiting for the view, so that the reads can follow
        // closely on each other.
        m_process.write("out " + lines.toHex() + '\n');
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_viewer.toPlainText().endsWith("line 1800\n"), 10000);
    qInfo() << "after";
    EXPECT_EQ(m_viewer.document()->blockCount(), ProcessViewer::MaximumBlockCount);
    EXPECT_EQ(m_viewer.document()->firstBlock().text(), "line 803");
    EXPECT_TRUE(m_viewer.document()->lastBlock().previous().text().endsWith("- after"));
}

TEST_F(ProcessViewerTest, ClearEmptiesAndOutputStartsAtTheTopAgain)
{
    write("x\n");
    m_viewer.clear();
    EXPECT_EQ(m_viewer.toPlainText(), "");
    write("y\n");
    EXPECT_EQ(m_viewer.toPlainText(), "y\n");
}

TEST(ProcessViewerLevelsTest, CrashShowsFatalAndTheErrorName)
{
    ProcessViewer viewer(nullptr);
    QProcess process;
    viewer.setProcess(&process);
    process.start(TORVEX_PYTHON3, {"-c", "import os, signal; os.kill(os.getpid(), signal.SIGKILL)"});
    // Only the crash line is awaited; the error and state lines checked below must be in the view
    // by then.
    QTRY_VERIFY_WITH_TIMEOUT(viewer.toPlainText().contains("Process crashed."), 10000);
    const QString text = viewer.toPlainText();
    EXPECT_TRUE(text.contains(QRegularExpression(" CRITICAL .*- ProcessError: .* \\(Crashed\\)\n"))) << text.toStdString();
    // For a process ended by a signal the exit code is the signal's number, and SIGKILL is 9.
    EXPECT_TRUE(text.contains(QRegularExpression(" FATAL .*- Process crashed\\. Exit code: 9\\.\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Process state changed to NotRunning.")) << text.toStdString();
}

TEST(ProcessViewerLevelsTest, FailedStartAndDestructionAreShown)
{
    ProcessViewer viewer(nullptr);
    // Made on the heap so that the test can delete it while the viewer still lives and has to
    // report its end.
    auto *process = new QProcess;
    viewer.setProcess(process);
    process->start("/nonexistent/torvex_server_app", {});
    QTRY_VERIFY(viewer.toPlainText().contains("(FailedToStart)"));
    delete process;
    EXPECT_TRUE(viewer.toPlainText().endsWith("- Process destroyed.\n")) << viewer.toPlainText().toStdString();
}

} // namespace
