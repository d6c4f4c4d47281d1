/*
 * Checks a history bounded in bytes, which drops its oldest entries to make room and returns the
 * rest as one text with CR LF after each entry.
 */
#include "application_logger/impl/LogHistory.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <vector>

using application_logger_impl::LogHistory;

namespace {

// Entries are stored without their CR LF but counted with it.
struct HistoryCase
{
    const char *name;
    std::vector<QByteArray> entries;
    const char *text;
};

class LogHistoryTest : public testing::TestWithParam<HistoryCase>
{
};

TEST_P(LogHistoryTest, KeepsTheLatestEntriesWithinTenBytes)
{
    LogHistory history(10);
    for (const QByteArray &entry : GetParam().entries)
        history.append(entry);
    // A size of -1 returns the text uncut.
    EXPECT_EQ(history.text(-1), QString::fromUtf8(GetParam().text));
}

// With a limit of 10, "abc" and "defg" need 5 + 6 = 11 bytes, so the older one goes. "abcdefghi"
// needs 11 by itself, so nothing is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogHistoryTest,
    testing::Values(HistoryCase{"Empty", {}, ""},
                    HistoryCase{"TwoWithinTheSize", {"abc", "de"}, "abc\r\nde\r\n"},
                    HistoryCase{"OneFillingItExactly", {"abcdefgh"}, "abcdefgh\r\n"},
                    HistoryCase{"TerminatorsCountTowardsTheSize", {"abc", "defg"}, "defg\r\n"},
                    HistoryCase{"OneLargerThanTheWholeEmptiesIt", {"abc", "abcdefghi"}, ""},
                    HistoryCase{"EntriesAfterAnOversizedOneAreKept", {"abcdefghi", "x"}, "x\r\n"}),
    rowName<HistoryCase>);

TEST(LogHistoryTextTest, IsCutAtTheGivenSizeInsideAnEntryOrItsTerminator)
{
    LogHistory history(100);
    history.append("one");
    history.append("two");
    // Four bytes cover "one" and the CR, so the cut may split a terminator.
    EXPECT_EQ(history.text(4), "one\r");
    EXPECT_EQ(history.text(7), "one\r\ntw");
    EXPECT_EQ(history.text(0), "");
    EXPECT_EQ(history.text(1000), "one\r\ntwo\r\n");
}

} // namespace
