/*
 * Checks which shortened function names a text of patterns lets through. Every table row goes
 * through the one parameterized test, which builds a filter from the row's text and compares its
 * answer with the expected one. The rows fix the rules: each line is a pattern of its own, one
 * matching line is enough, and a match starts at the first character of the name but need not
 * reach its end.
 */
#include "application_logger/impl/FunctionNameFilter.h"
#include "RowName.h"

#include <gtest/gtest.h>

using application_logger_impl::FunctionNameFilter;

namespace {

struct FilterCase
{
    const char *name;
    // May hold several lines. \r\n, \n and a lone \r each end one, so Tcp*\r\nUserSession\nRoom is
    // three patterns.
    const char *filter;
    const char *shortName;
    bool passes;
};

class FunctionNameFilterTest : public testing::TestWithParam<FilterCase>
{
};

TEST_P(FunctionNameFilterTest, Passes)
{
    EXPECT_EQ(FunctionNameFilter(QString::fromUtf8(GetParam().filter)).passes(QString::fromUtf8(GetParam().shortName)),
              GetParam().passes);
}

// [TU]ser passes UserSession::expire after matching just User, while Session* fails because
// nothing in it skips the leading User. A ? must use up a character, so UserSession::expire? fails
// on a name that ends there. Comment lines and empty text supply no pattern and pass nothing,
// whereas a lone * passes even an empty name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionNameFilterTest,
    testing::Values(FilterCase{"ClassNameIsALeadingPart", "UserSession", "UserSession::expire", true},
                    FilterCase{"TrailingStar", "UserSession*", "UserSession::expire", true},
                    FilterCase{"LeadingStar", "*expire", "UserSession::expire", true},
                    FilterCase{"MustStartAtTheFirstCharacter", "Session*", "UserSession::expire", false},
                    FilterCase{"CaseSensitive", "usersession", "UserSession::expire", false},
                    FilterCase{"QuestionMarkIsOneCharacter", "User?ession", "UserSession::expire", true},
                    FilterCase{"QuestionMarkNeedsACharacter", "UserSession::expire?", "UserSession::expire", false},
                    FilterCase{"SetMatchesOneOfItsCharacters", "[TU]ser", "UserSession::expire", true},
                    FilterCase{"SetWithRange", "[A-Z]serSession", "UserSession::expire", true},
                    FilterCase{"SetWithoutTheCharacter", "[ab]ser", "UserSession::expire", false},
                    FilterCase{"UnclosedBracketIsLiteral", "[User", "[User::x", true},
                    FilterCase{"SpacesBelongToThePattern", " UserSession", "UserSession::expire", false},
                    FilterCase{"OneOfSeveralLines", "Tcp*\r\nUserSession\nRoom", "UserSession::expire", true},
                    FilterCase{"LoneCarriageReturnSeparates", "Tcp*\rUser*", "UserSession::expire", true},
                    FilterCase{"CommentAndEmptyLineThenPattern", "# only connections\n\nTcpConnection*",
                               "TcpConnection::onReadyRead", true},
                    FilterCase{"CommentAndEmptyLineThenPatternOtherName", "# only connections\n\nTcpConnection*",
                               "UserSession::expire", false},
                    FilterCase{"CommentOnly", "# UserSession", "UserSession::expire", false},
                    FilterCase{"EmptyText", "", "UserSession::expire", false},
                    FilterCase{"StarPassesEmptyName", "*", "", true},
                    FilterCase{"PatternLongerThanName", "UserSession::expireNow", "UserSession::expire", false}),
    rowName<FilterCase>);

} // namespace
