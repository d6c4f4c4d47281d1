/*
 * Replays scripted calls on XmlContent and compares the produced text and the logged errors with a
 * table. Each row lists its steps, built by small helper functions, and the test turns them into
 * calls on a fresh object, in order. The text is read only after the last step, so a row may leave
 * tags open to show what has been written up to then.
 */
#include "xml/XmlContent.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The kind decides which strings count: Open reads name, TextElement reads name and value, Line
// reads value, Close reads neither.
struct XmlStep
{
    enum Kind { Open, TextElement, Line, Close } kind;
    const char *name = "";
    const char *value = "";
};

XmlStep openStep(const char *name)
{
    return {XmlStep::Open, name};
}

XmlStep textStep(const char *name, const char *value)
{
    return {XmlStep::TextElement, name, value};
}

XmlStep lineStep(const char *text)
{
    // The text belongs in value, which the Line step reads, so name is filled with an empty string
    // to reach it.
    return {XmlStep::Line, "", text};
}

XmlStep closeStep()
{
    return {XmlStep::Close};
}

struct XmlCase
{
    const char *name;
    std::vector<XmlStep> steps;
    const char *text;
    // How many closeTag calls find nothing open; each is expected to log one critical message.
    int closedTooOften = 0;
};

class XmlContentTest : public testing::TestWithParam<XmlCase>
{
};

TEST_P(XmlContentTest, WritesTheSteps)
{
    const XmlCase &row = GetParam();
    LogCapture log;
    XmlContent xml;
    for (const XmlStep &step : row.steps) {
        switch (step.kind) {
        case XmlStep::Open:
            xml.openTag(QString::fromUtf8(step.name));
            break;
        case XmlStep::TextElement:
            xml.writeTextElement(QString::fromUtf8(step.name), QString::fromUtf8(step.value));
            break;
        case XmlStep::Line:
            xml.writeLine(QString::fromUtf8(step.value));
            break;
        case XmlStep::Close:
            xml.closeTag();
            break;
        }
    }
    EXPECT_EQ(xml.text(), QString::fromUtf8(row.text));
    // Builds a list of closedTooOften equal messages; with the default 0 it is empty, so the row
    // then demands that no critical message was logged.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList(row.closedTooOften, QStringLiteral("All tags already closed")));
}

// A start tag is held back until a child or content follows, because an element closed while empty
// is written as one self-closing tag: opening a writes nothing, and opening b inside it writes
// only a's tag. Lines end in CR LF with one tab per open tag, and CR LF, CR or LF inside a text
// each start a new indented line. Double quotes are escaped, apostrophes and element names are
// not.
INSTANTIATE_TEST_SUITE_P(
    Steps, XmlContentTest,
    testing::Values(
        XmlCase{"SevenLineExample",
                {openStep("profile"), openStep("config-sections"), openStep("subsystem-config"),
                 textStep("m_closeToTray", "TRUE"), closeStep(), closeStep(), closeStep()},
                "<profile>\r\n"
                "\t<config-sections>\r\n"
                "\t\t<subsystem-config>\r\n"
                "\t\t\t<m_closeToTray>TRUE</m_closeToTray>\r\n"
                "\t\t</subsystem-config>\r\n"
                "\t</config-sections>\r\n"
                "</profile>\r\n"},
        XmlCase{"EmptyInnermostSelfCloses",
                {openStep("profile"), openStep("config-sections"), openStep("subsystem-config"), closeStep(), closeStep(), closeStep()},
                "<profile>\r\n\t<config-sections>\r\n\t\t<subsystem-config/>\r\n\t</config-sections>\r\n</profile>\r\n"},
        XmlCase{"OpenOnlyWritesNothing", {openStep("a")}, ""},
        XmlCase{"OpeningAChildCompletesOnlyTheParent", {openStep("a"), openStep("b")}, "<a>\r\n"},
        XmlCase{"ContentCompletesOnlyTheOpenTags",
                {openStep("a"), openStep("b"), lineStep("x")},
                "<a>\r\n\t<b>\r\n\t\tx\r\n"},
        XmlCase{"EscapesOnlyFourCharacters",
                {textStep("v", "a&b<c>d\"e'f")},
                "<v>a&amp;b&lt;c&gt;d&quot;e'f</v>\r\n"},
        XmlCase{"NamesAreNotEscaped", {textStep("a&b", "x")}, "<a&b>x</a&b>\r\n"},
        XmlCase{"BreaksInAValueIndentEachLine",
                {openStep("a"), textStep("v", "one\r\ntwo\rthree\nfour"), closeStep()},
                "<a>\r\n\t<v>one\r\n\ttwo\r\n\tthree\r\n\tfour</v>\r\n</a>\r\n"},
        XmlCase{"EmptyLineAndKeptEmptyParts",
                {openStep("a"), lineStep(""), lineStep("x\n\ny"), closeStep()},
                "<a>\r\n\t\r\n\tx\r\n\t\r\n\ty\r\n</a>\r\n"},
        XmlCase{"TopLevelLinesAreNotIndented", {lineStep("free"), openStep("a"), closeStep()}, "free\r\n<a/>\r\n"},
        XmlCase{"SiblingsAfterAClosedElement",
                {openStep("a"), openStep("b"), closeStep(), textStep("c", "1"), closeStep()},
                "<a>\r\n\t<b/>\r\n\t<c>1</c>\r\n</a>\r\n"},
        XmlCase{"FourthCloseIsLoggedAndIgnored",
                {openStep("a"), openStep("b"), openStep("c"), closeStep(), closeStep(), closeStep(), closeStep()},
                "<a>\r\n\t<b>\r\n\t\t<c/>\r\n\t</b>\r\n</a>\r\n", 1},
        XmlCase{"CloseWithNothingOpen", {closeStep()}, "", 1}),
    rowName<XmlCase>);

} // namespace
