#pragma once

#include "markdown_dom/MarkdownElementList.h"
#include "markdown_engine/impl/StringReplaceTable.h"

#include <QString>

namespace markdown_engine_impl {

// Turns the text of one block into span elements: text runs, emphasis, code spans, links, images and
// autolinks, with backslash escapes resolved. Code spans, escapes and links first hide behind placeholder
// words, so that emphasis never looks into them; each level gives back what it needs.
//
// `depth` counts the nesting of block quotes, emphasis and link texts around the text: at
// maxNestingDepth an emphasis stays one text run of its raw text and a link's text is not parsed further, so
// hostile nesting cannot exhaust the stack.
class SpanElementsParser
{
public:
    static constexpr int maxNestingDepth = 32;

    static MarkdownElementList parseSpans(const QString &text, int depth = 0);

    static void protectCodeSpans(QString &text, StringReplaceTable &codeTable);
    // Fills an empty escape table.
    static void protectBackslashEscapes(QString &text, StringReplaceTable &escapeTable);
    // The saved link texts get the code spans of `codeTable` back, so a link's text keeps its code spans.
    static void protectLinkSpans(QString &text, StringReplaceTable &linkTable, StringReplaceTable &codeTable);

    static MarkdownElementList parseEmphasis(const QString &text, StringReplaceTable &linkTable,
                                             StringReplaceTable &codeTable, StringReplaceTable &escapeTable,
                                             int depth);
    static MarkdownElementList parseCodeSpans(const QString &text, StringReplaceTable &linkTable,
                                              StringReplaceTable &escapeTable, int depth);
    static MarkdownElementList parseLinkSpans(const QString &text, StringReplaceTable &linkTable,
                                              StringReplaceTable &escapeTable, int depth);

    // "[text](address "title")": false when the text is not of that form.
    static bool parseLink(const QString &text, QString *linkText, QString *url, QString *title);
    // "![alternative text](address "title")".
    static bool parseImage(const QString &text, QString *altText, QString *source, QString *title);

    // The marker of the emphasis span that starts first; empty when there is none.
    static QString firstEmphasisMarker(const QString &text);
    // Start and length of the span of a marker; -1 and -1 when there is none.
    static void findEmphasisSpan(const QString &text, const QString &marker, qsizetype *start, qsizetype *length);
    static bool containsEmphasis(const QString &text);

    // The characters a backslash escapes, each with the name in its placeholder, in the order they are tried.
    static const QStringList &escapableCharacters();

    static bool isEmailAddress(const QString &text);
};

} // namespace markdown_engine_impl
