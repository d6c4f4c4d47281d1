/*
 * Pins how SmtpLineReader turns bytes into reply lines and when it gives up with an overflow.
 * ReaderRun hands fixed bytes to a reader in one go and keeps the lines and overflows it signals.
 * A table covers the shapes of single lines; the tests after it cover the Latin-1 decoding and the
 * limits for one line and for a whole reply.
 */
#include "QtPrinters.h"
#include "impl/SmtpLineReader.h"
#include "RowName.h"

#include <QBuffer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using email_kit_impl::SmtpLine;
using email_kit_impl::SmtpLineReader;

namespace {

// The leading true is the same for each expected line, because input that the reader ignores
// yields no line at all.
SmtpLine line(bool isLast, int code, const char *keyword, const char *text)
{
    return SmtpLine{true, isLast, code, QString::fromLatin1(keyword), QString::fromLatin1(text)};
}

// Feeds bytes to a reader over a buffer and collects what it makes of them.
struct ReaderRun
{
    explicit ReaderRun(const QByteArray &bytes)
    {
        // Has to come before open: QBuffer ignores setData while it is open.
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // The buffer is the reader's parent and deletes it, so the raw pointer needs no cleanup.
        auto *reader = new SmtpLineReader(&buffer, &buffer);
        // The lambdas keep this, so a run must stay where it was built; the QBuffer member already
        // rules out copying.
        QObject::connect(reader, &SmtpLineReader::ready, [this](const SmtpLine &l) { lines.append(l); });
        QObject::connect(reader, &SmtpLineReader::overflow, [this] { ++overflows; });
        // Called by hand after both connections are made, since signals raised during this call
        // would otherwise be lost. One call has to work through all complete lines in the buffer.
        reader->onDeviceReadyRead();
    }

    QBuffer buffer;
    QList<SmtpLine> lines;
    int overflows = 0;
};

struct LineRow
{
    const char *name;
    QByteArray bytes;
    QList<SmtpLine> expected;
};

void PrintTo(const LineRow &row, std::ostream *os)
{
    *os << row.name;
}

class SmtpLineReaderTest : public testing::TestWithParam<LineRow>
{
};

TEST_P(SmtpLineReaderTest, MakesTheReplyLines)
{
    const ReaderRun run(GetParam().bytes);
    EXPECT_EQ(run.lines, GetParam().expected);
    EXPECT_EQ(run.overflows, 0);
}

// Two octets are cut from the end of a line without a look at them, so "250 OKAY\n" loses the Y
// with the line feed and gives "OKA". The keyword ends at the first white space and only that one
// is dropped, which leaves the second blank of "220 host  ESMTP ready" at the start of the text.
INSTANTIATE_TEST_SUITE_P(
        Lines, SmtpLineReaderTest,
        testing::Values(
                LineRow{"ContinuationThenLast", "250-SIZE 1000\r\n250 HELP\r\n",
                        {line(false, 250, "SIZE", "1000"), line(true, 250, "HELP", "")}},
                LineRow{"HyphenAloneIsIgnored", "250-\r\n", {}},
                LineRow{"SpaceAloneIsALastLine", "250 \r\n", {line(true, 250, "", "")}},
                LineRow{"CodeAloneIsALastLine", "250\r\n", {line(true, 250, "", "")}},
                LineRow{"CodesOutOfRangeAndLettersAreIgnored", "199 a\r\n600 b\r\nabc d\r\n2x0 e\r\n", {}},
                LineRow{"OtherSeparatorsAreIgnored", "250+x\r\n250_y\r\n", {}},
                LineRow{"BareLineFeedLosesTheLastCharacter", "250 OKAY\n", {line(true, 250, "OKA", "")}},
                LineRow{"ShortLinesAreIgnored", "\r\n2\r\n25\r\n", {}},
                LineRow{"TextIsEverythingAfterOneWhiteSpace", "220 host  ESMTP ready\r\n",
                        {line(true, 220, "host", " ESMTP ready")}},
                LineRow{"IncompleteLineWaits", "250 done\r\n250 part", {line(true, 250, "done", "")}}),
        rowName<LineRow>);

TEST(SmtpLineReaderLatin1, ReadsKeywordBytesAsLatin1)
{
    // A lone E9 byte is a letter in Latin-1 but malformed in UTF-8, so decoding as UTF-8 would not
    // give this keyword.
    const ReaderRun run(QByteArray("250 caf\xe9\r\n"));
    ASSERT_EQ(run.lines.size(), 1);
    EXPECT_EQ(run.lines.first().m_keyword, QString::fromLatin1("caf\xe9"));
}

TEST(SmtpLineReaderLimits, ALineUpToTheLimitIsTakenOneBeyondEndsTheReading)
{
    // "250 " and the line end take 6 octets, so the line is exactly as long as the limit.
    const QByteArray longest = "250 " + QByteArray(SmtpLineReader::MaxLineOctets - 6, 'a') + "\r\n";
    ASSERT_EQ(longest.size(), SmtpLineReader::MaxLineOctets);
    const ReaderRun accepted(longest + "250 next\r\n");
    EXPECT_EQ(accepted.lines.size(), 2);
    EXPECT_EQ(accepted.overflows, 0);

    // One octet longer than the limit. The good line after it must not come out either, since an
    // overflow ends the reading.
    const ReaderRun refused("250 " + QByteArray(SmtpLineReader::MaxLineOctets - 5, 'a') + "\r\n250 next\r\n");
    EXPECT_TRUE(refused.lines.isEmpty());
    EXPECT_EQ(refused.overflows, 1);

    // No line end ever comes, so the overflow must be noticed from the waiting octets alone.
    const ReaderRun unterminated("250 " + QByteArray(SmtpLineReader::MaxLineOctets, 'a'));
    EXPECT_EQ(unterminated.overflows, 1);
}

TEST(SmtpLineReaderLimits, AReplyBeyondItsLimitEndsTheReadingAndALastLineStartsAnew)
{
    // 4 + 1018 + 2 = 1024 octets.
    const QByteArray continuation = "250-" + QByteArray(1018, 'b') + "\r\n";
    const qsizetype linesWithinLimit = SmtpLineReader::MaxReplyOctets / continuation.size();
    // Two replies, each just within the limit: the count has to start from zero after the last
    // line of the first.
    const ReaderRun within(continuation.repeated(linesWithinLimit - 1) + "250 end\r\n" + continuation.repeated(linesWithinLimit - 1) + "250 end\r\n");
    EXPECT_EQ(within.overflows, 0);
    EXPECT_EQ(within.lines.size(), 2 * linesWithinLimit);

    // The first linesWithinLimit lines still fit and are delivered; the next one crosses the
    // limit, and "250 end" is never read.
    const ReaderRun beyond(continuation.repeated(linesWithinLimit + 1) + "250 end\r\n");
    EXPECT_EQ(beyond.overflows, 1);
    EXPECT_EQ(beyond.lines.size(), linesWithinLimit);
}

} // namespace
