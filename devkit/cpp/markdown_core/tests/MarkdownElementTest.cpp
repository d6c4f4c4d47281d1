/*
 * Pins the printed form of the DOM elements and the way they are copied. A table of cases builds
 * small trees and compares toString() with golden lines; single tests then cover type names, enum
 * values out of range, and the independence of copied lists and cloned elements. Other tests
 * compare whole trees through toString() as well, so a change of the printed form shows up beyond
 * these cases.
 */
#include "markdown_dom/MarkdownBlockquoteElement.h"
#include "markdown_dom/MarkdownCodeBlockElement.h"
#include "markdown_dom/MarkdownCodeElement.h"
#include "markdown_dom/MarkdownDocument.h"
#include "markdown_dom/MarkdownEmphasisElement.h"
#include "markdown_dom/MarkdownHeaderElement.h"
#include "markdown_dom/MarkdownHorizontalRuleElement.h"
#include "markdown_dom/MarkdownInlineImageElement.h"
#include "markdown_dom/MarkdownInlineLinkElement.h"
#include "markdown_dom/MarkdownListElement.h"
#include "markdown_dom/MarkdownListItemElement.h"
#include "markdown_dom/MarkdownParagraphElement.h"
#include "markdown_dom/MarkdownTextElement.h"

#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// Callers pass temporaries, which is fine because the list keeps a deep copy and not the
// reference; ListHoldsIndependentDeepCopies checks this.
MarkdownElementList listOf(const MarkdownElement &element)
{
    MarkdownElementList list;
    list.append(element);
    return list;
}

// The element is built by a function when the test runs, since GoogleTest copies its parameters
// and a std::unique_ptr member could not be copied. The name becomes part of the test's name, so
// it must be unique and free of spaces.
struct DebugTextCase
{
    const char *name;
    std::function<std::unique_ptr<MarkdownElement>()> build;
    QStringList lines; // joined with CR LF
};

class MarkdownElementDebugTextTest : public testing::TestWithParam<DebugTextCase>
{
};

TEST_P(MarkdownElementDebugTextTest, PrintsGoldenText)
{
    // The lines are joined without a CR LF after the last one, so a line end behind the closing
    // bracket would fail the test.
    EXPECT_EQ(GetParam().build()->toString(), GetParam().lines.join(QStringLiteral("\r\n")));
}

INSTANTIATE_TEST_SUITE_P(
    Golden, MarkdownElementDebugTextTest,
    testing::Values(
        DebugTextCase{"ParagraphOfOneText",
                      [] {
                          return std::make_unique<MarkdownParagraphElement>(
                              listOf(MarkdownTextElement(QStringLiteral("Hi"))));
                      },
                      {"MarkdownParagraphElement[", "    MarkdownTextElement[", "        Hi", "    ]", "]"}},
        DebugTextCase{"SetextHeaderWithoutChildren",
                      [] {
                          // Without children the closing bracket follows the attributes on the
                          // same line; with children, as in the next case, it gets a line of its
                          // own.
                          return std::make_unique<MarkdownHeaderElement>(2, MarkdownHeaderElement::HeaderStyleSetext,
                                                                         MarkdownElementList());
                      },
                      {"MarkdownHeaderElement[m_headerLevel=2, m_headerStyle=HeaderStyleSetext]"}},
        DebugTextCase{"AtxHeaderWithChild",
                      [] {
                          // Level 7 lies beyond the six header levels of Markdown and is printed
                          // as given: the element does not limit it.
                          return std::make_unique<MarkdownHeaderElement>(
                              7, MarkdownHeaderElement::HeaderStyleAtx, listOf(MarkdownCodeElement(QStringLiteral("c"))));
                      },
                      {"MarkdownHeaderElement[m_headerLevel=7, m_headerStyle=HeaderStyleAtx", "    MarkdownCodeElement[",
                       "        c", "    ]", "]"}},
        DebugTextCase{"EmptyText", [] { return std::make_unique<MarkdownTextElement>(QString()); },
                      {"MarkdownTextElement[]"}},
        DebugTextCase{"TextIsTrimmedAndEveryLineIndented",
                      [] { return std::make_unique<MarkdownTextElement>(QStringLiteral("  a\r\nb  ")); },
                      {"MarkdownTextElement[", "    a", "    b", "]"}},
        DebugTextCase{"CodeBlockNeverPrintsItsCode",
                      [] { return std::make_unique<MarkdownCodeBlockElement>(QStringLiteral("x\r\ny")); },
                      {"MarkdownCodeBlockElement[]"}},
        DebugTextCase{"RuleStyle",
                      [] {
                          return std::make_unique<MarkdownHorizontalRuleElement>(
                              MarkdownHorizontalRuleElement::HorizontalRuleStyleUnderscores);
                      },
                      {"MarkdownHorizontalRuleElement[m_horizontalRuleStyle=HorizontalRuleStyleUnderscores]"}},
        DebugTextCase{"NestedChildrenIndentPerLevel",
                      [] {
                          // Each level adds four spaces: the document stands at 0, the quote at 4,
                          // the paragraph at 8, its two children at 12 and the text "a" at 16.
                          MarkdownElementList children = listOf(MarkdownTextElement(QStringLiteral("a")));
                          children.append(MarkdownHorizontalRuleElement(
                              MarkdownHorizontalRuleElement::HorizontalRuleStyleHyphens));
                          return std::make_unique<MarkdownDocument>(
                              listOf(MarkdownBlockquoteElement(listOf(MarkdownParagraphElement(children)))));
                      },
                      {"MarkdownDocument[", "    MarkdownBlockquoteElement[", "        MarkdownParagraphElement[",
                       "            MarkdownTextElement[", "                a", "            ]",
                       "            MarkdownHorizontalRuleElement[m_horizontalRuleStyle=HorizontalRuleStyleHyphens]",
                       "        ]", "    ]", "]"}}),
    rowName<DebugTextCase>);

TEST(MarkdownElementTest, ClassNamesByType)
{
    // The position of a name is the numeric value of its type, from 0 to 12. A type added or moved
    // in the enum needs the same change here.
    const QStringList expected = {
        "MarkdownDocument",          "MarkdownTextElement",           "MarkdownParagraphElement",
        "MarkdownHeaderElement",     "MarkdownBlockquoteElement",     "MarkdownListElement",
        "MarkdownListItemElement",   "MarkdownCodeBlockElement",      "MarkdownHorizontalRuleElement",
        "MarkdownInlineLinkElement", "MarkdownEmphasisElement",       "MarkdownCodeElement",
        "MarkdownInlineImageElement"};
    for (int type = 0; type < expected.size(); ++type)
        EXPECT_EQ(MarkdownElement::classNameByType(MarkdownElement::Type(type)), expected[type]) << type;
}

TEST(MarkdownElementDeathTest, UnknownTypeEndsTheProcess)
{
    // 13 is the first value after the names listed above. EXPECT_DEATH runs the call in a child
    // process and looks for the message in its error output, so the test run itself goes on.
    EXPECT_DEATH(MarkdownElement::classNameByType(MarkdownElement::Type(13)), "Unexpected MarkdownNode::Type");
}

TEST(MarkdownElementTest, UnknownRuleStyleIsReportedAndPrintsNoName)
{
    // The capture must exist before toString() is called, because the message is logged while the
    // text is built.
    LogCapture capture;
    // The braces hold a value that no named style has, which takes toString() into its fallback:
    // an empty name and one critical message.
    const MarkdownHorizontalRuleElement rule{MarkdownHorizontalRuleElement::HorizontalRuleStyle(3)};
    EXPECT_EQ(rule.toString(), QStringLiteral("MarkdownHorizontalRuleElement[m_horizontalRuleStyle=]"));
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected m_horizontalRuleStyle=3")});
}

TEST(MarkdownElementTest, ListHoldsIndependentDeepCopies)
{
    auto link = std::make_unique<MarkdownInlineLinkElement>(listOf(MarkdownTextElement(QStringLiteral("t"))),
                                                            QStringLiteral("u"), QStringLiteral("x"));
    MarkdownElementList list;
    list.append(*link);
    const QString before = list.at(0).toString();
    // The original is destroyed before the list is read again, so a list that had kept a pointer
    // to it would fail here.
    link.reset();
    // Clearing the first list after the copy shows that the copy owns its elements and does not
    // share them.
    MarkdownElementList copy = list;
    list.clear();
    // An assertion that ends the test, because at(0) below needs an element.
    ASSERT_EQ(copy.size(), 1);
    EXPECT_EQ(copy.at(0).toString(), before);
    // The cast is not checked at run time; it holds because a link was the one element appended.
    const auto &copied = static_cast<const MarkdownInlineLinkElement &>(copy.at(0));
    EXPECT_EQ(copied.url(), QStringLiteral("u"));
    EXPECT_EQ(copied.title(), QStringLiteral("x"));
    EXPECT_EQ(static_cast<const MarkdownTextElement &>(copied.children().at(0)).text(), QStringLiteral("t"));
}

TEST(MarkdownElementTest, CloneKeepsEveryField)
{
    const MarkdownInlineImageElement image(QStringLiteral("alt"), QStringLiteral("src"), QStringLiteral("title"));
    // clone() called on the concrete class gives that class back, so its own getters can be read
    // without a cast. The smart pointer owns the copy and frees it.
    std::unique_ptr<MarkdownInlineImageElement> clone(image.clone());
    EXPECT_EQ(clone->type(), MarkdownElement::TypeInlineImage);
    EXPECT_EQ(clone->altText(), QStringLiteral("alt"));
    EXPECT_EQ(clone->source(), QStringLiteral("src"));
    EXPECT_EQ(clone->title(), QStringLiteral("title"));

    // A list, an item and an empty emphasis are nested to show that cloning reaches below the
    // first level.
    const MarkdownListElement list(MarkdownListElement::ListTypePlus,
                                   listOf(MarkdownListItemElement(listOf(MarkdownEmphasisElement(
                                       MarkdownEmphasisElement::EmphasisStyleDoubleUnderscore, MarkdownElementList())))));
    std::unique_ptr<MarkdownListElement> listClone(list.clone());
    EXPECT_EQ(listClone->listType(), MarkdownListElement::ListTypePlus);
    EXPECT_EQ(listClone->toString(), list.toString());
    // Equal text would also come from a shared child, so the addresses are compared to prove that
    // the child was copied.
    EXPECT_NE(&listClone->children().at(0), &list.children().at(0));
}

} // namespace
