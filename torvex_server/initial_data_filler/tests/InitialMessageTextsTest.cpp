/*
 * Compares the HTML of the initial messages with texts written out in full, so a change of
 * wording, tabs or line breaks has to be made here too. The test user's text is compared in one
 * piece. The welcome text has one variable line, about the test users, which each table row gives
 * and the local welcomeText puts between its fixed parts. Another test checks that markup
 * characters in names are escaped.
 */
#include "InitialMessageTexts.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

TEST(InitialMessageTextsTest, TestUserTextNamesTheUserLineByLine)
{
    EXPECT_EQ(InitialMessageTexts::testUserText(QStringLiteral("alice")),
              QStringLiteral("\n"
                             "<p>Hello, I'm a test user. You can log into my account to test chat functions</p>\n"
                             "<ul>\n"
                             "\t<li>User name: <em>alice</em></li>\n"
                             "\t<li>Watch our <a href=\"https://torvex.example/getting-started-video\">getting "
                             "started</a> tutorials\n"
                             " to learn how to use Torvex test users.</li>\n"
                             "</ul>\n"));
}

TEST(InitialMessageTextsTest, MarkupInANameStaysText)
{
    // Each special character is escaped exactly once; escaping the ampersand after the angle
    // brackets would spoil the entities already made for them.
    EXPECT_TRUE(InitialMessageTexts::testUserText(QStringLiteral("a<b>&c"))
                    .contains(QStringLiteral("<em>a&lt;b&gt;&amp;c</em>")));
    // The first argument, the one with markup, comes out second, so this also fixes the order of
    // the names.
    EXPECT_TRUE(InitialMessageTexts::welcomeText(QStringLiteral("<i>x"), QStringLiteral("y"))
                    .contains(QStringLiteral("test users y and &lt;i&gt;x to practice")));
}

// Builds the expected text. The argument brings its own tab and line break, so an empty one leaves
// no blank line between the fixed parts. The emoji lies above U+FFFF and takes two QChars, so it
// is made from a UTF-32 literal.
QString welcomeText(const QString &presentingLine)
{
    return QStringLiteral("\n<h2>Welcome to Torvex Messenger!") + QString::fromUcs4(U"\U0001F44B")
        + QStringLiteral("</h2>\n"
                         "<p>You've successfully set up a new Torvex server and can now begin creating your\n"
                         " collaboration space. Here's what you can do next:</p>\n"
                         "<ul>\n"
                         "\t<li>Watch our getting started <a href=\"https://torvex.example/getting-started-video\">"
                         "video guide</a>\n"
                         "to get acquainted with Torvex setup and usage</li>\n")
        + presentingLine
        + QStringLiteral("\t<li>Start setting up the collaboration environment for your team members when you're "
                         "ready</li>\n"
                         "\t<li>Contact our live 24/7 support via live chat button at <a "
                         "href=\"https://torvex.example\">torvex.example</a> if you have issues</li>\n"
                         "\t<li>Let us know what we can do to make Torvex better via <a "
                         "href=\"https://torvex.example/feedback\">feedback</a> form</li>\n"
                         "</ul>\n");
}

struct WelcomeCase
{
    const char *name;
    QString first;
    QString second;
    // The whole list item with its line break, or empty when no test users are named.
    QString presentingLine;
};

class WelcomeTextTest : public testing::TestWithParam<WelcomeCase>
{
};

TEST_P(WelcomeTextTest, IsTheFixedTextWithTheSecondTestUserNamedFirst)
{
    // The qualified function is under test; the unqualified one with a single argument is the
    // local helper.
    EXPECT_EQ(InitialMessageTexts::welcomeText(GetParam().first, GetParam().second),
              welcomeText(GetParam().presentingLine));
}

const WelcomeCase welcomeCases[] = {
    {"TwoTestUsers", QStringLiteral("Alice"), QStringLiteral("Bob"),
     QStringLiteral("\t<li>Use the test users Bob and Alice to practice and explore the platform</li>\n")},
    {"OtherNames", QStringLiteral("Ann Lee"), QStringLiteral("Tom"),
     QStringLiteral("\t<li>Use the test users Tom and Ann Lee to practice and explore the platform</li>\n")},
    {"NoTestUsers", QString(), QString(), QString()},
};

INSTANTIATE_TEST_SUITE_P(InitialMessageTexts, WelcomeTextTest, testing::ValuesIn(welcomeCases),
                         rowName<WelcomeCase>);

} // namespace
