#pragma once

#include "markdown_dom/MarkdownDocument.h"
#include "markdown_dom/MarkdownListElement.h"

#include <QStringList>

#include <climits>
#include <memory>

namespace markdown_engine_impl {

// The block grammar: lines are normalised, then tried as lists, code blocks, block quotes and, last, headers,
// rules and paragraphs. Block texts go to the span parser. `depth` counts the block quotes around the lines
// (see SpanElementsParser::maxNestingDepth): the quote beyond the limit stays paragraph text.
class BlockElementsParser
{
public:
    static std::unique_ptr<MarkdownDocument> parseDocument(const QString &text);

    static MarkdownElementList parseBlocks(const QStringList &lines, int depth);
    static MarkdownElementList parseCodeBlocks(const QStringList &lines, int depth);
    static MarkdownElementList parseBlockquotes(const QStringList &lines, int depth);
    static MarkdownElementList parseParagraphs(const QStringList &lines, int depth);

    static QStringList removeTrailingWhitespace(const QStringList &lines);
    // Tab stops every four columns.
    static QStringList expandTabs(const QStringList &lines);
    static QStringList removeEdgeEmptyLines(const QStringList &lines);
    static QStringList collapseEmptyLines(const QStringList &lines);
    static QStringList removeCodeIndent(const QStringList &lines);

    static bool startsWithCodeIndent(const QString &line);
    static MarkdownListElement::ListType listTypeOfLine(const QString &line);
    // A bullet item's text without its marker; other lines, ordered items among them, stay as they are.
    static QString stripListMarker(const QString &line);

    // Each takes the lines it recognises from the end of the buffer.
    static std::unique_ptr<MarkdownElement> atxHeader(QStringList &buffer, int depth);
    static std::unique_ptr<MarkdownElement> setextHeader(QStringList &buffer, int depth);
    static std::unique_ptr<MarkdownElement> horizontalRule(QStringList &buffer);

    static void flushParagraph(QStringList &buffer, MarkdownElementList &result, int depth);
    static std::unique_ptr<MarkdownElement> buildListItem(const QString &itemText, bool isLoose, int depth);
};

} // namespace markdown_engine_impl
