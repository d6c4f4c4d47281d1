/*
 * Turns message text into a tree of block elements in passes, each handing on what it did not
 * claim. parseDocument() normalises the lines, parseBlocks() cuts out lists, parseCodeBlocks()
 * code, parseBlockquotes() quotes, and parseParagraphs() sorts the rest into headers, rules and
 * paragraphs. A quote's content goes back to parseBlocks() one level deeper, so it can hold lists,
 * code and further quotes. The passes rely on blank lines being empty strings, which
 * parseDocument() arranges up front. No state is kept between calls; the line buffer of
 * parseParagraphs() is passed along by reference.
 */
#include "markdown_engine/impl/BlockElementsParser.h"

#include "markdown_dom/MarkdownBlockquoteElement.h"
#include "markdown_dom/MarkdownCodeBlockElement.h"
#include "markdown_dom/MarkdownHeaderElement.h"
#include "markdown_dom/MarkdownHorizontalRuleElement.h"
#include "markdown_dom/MarkdownListItemElement.h"
#include "markdown_dom/MarkdownParagraphElement.h"
#include "markdown_engine/impl/BlockquoteSplitter.h"
#include "markdown_engine/impl/CodeBlockSplitter.h"
#include "markdown_engine/impl/ListSplitter.h"
#include "markdown_engine/impl/SpanElementsParser.h"
#include "prime/StringUtil.h"

namespace markdown_engine_impl {

namespace {

const QString blockLineBreak = QStringLiteral("\r\n");

bool consistsOnlyOf(const QString &text, QChar c)
{
    // An empty line must fail here, or setextHeader() would take it for an underline and make a
    // header of the line above.
    if (text.isEmpty())
        return false;
    for (const QChar character : text) {
        if (character != c)
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<MarkdownDocument> BlockElementsParser::parseDocument(const QString &text)
{
    // Trailing white space goes first, so that lines holding only blanks or tabs become empty and
    // count as separators in the later steps.
    const QStringList lines = removeEdgeEmptyLines(expandTabs(removeTrailingWhitespace(StringUtil::splitLines(text))));
    return std::make_unique<MarkdownDocument>(parseBlocks(lines, 0));
}

MarkdownElementList BlockElementsParser::parseBlocks(const QStringList &lines, int depth)
{
    MarkdownElementList result;
    ListSplitter splitter(lines);
    while (splitter.next()) {
        if (splitter.listType() == MarkdownListElement::ListTypeNone) {
            result.append(parseCodeBlocks(splitter.chunk(), depth));
            continue;
        }
        // Item texts go straight to buildListItem(), so quotes, code and headers are not
        // recognised inside a list item.
        MarkdownElementList items;
        for (const QString &itemText : splitter.chunk())
            items.append(buildListItem(itemText, splitter.isLoose(), depth));
        result.append(std::make_unique<MarkdownListElement>(splitter.listType(), std::move(items)));
    }
    return result;
}

MarkdownElementList BlockElementsParser::parseCodeBlocks(const QStringList &lines, int depth)
{
    MarkdownElementList result;
    CodeBlockSplitter splitter(lines);
    while (splitter.next()) {
        // Code text skips the span parser, so markers in it stay literal; the last line gets no
        // line break.
        if (splitter.isCode())
            result.append(std::make_unique<MarkdownCodeBlockElement>(splitter.chunk().join(blockLineBreak)));
        else
            result.append(parseBlockquotes(splitter.chunk(), depth));
    }
    return result;
}

MarkdownElementList BlockElementsParser::parseBlockquotes(const QStringList &lines, int depth)
{
    MarkdownElementList result;
    BlockquoteSplitter splitter(lines);
    while (splitter.next()) {
        // The depth bounds the recursion through parseBlocks(). At the limit the original lines
        // are used, so the ">" marks remain in the paragraph text.
        if (!splitter.isQuote())
            result.append(parseParagraphs(splitter.chunk(), depth));
        else if (depth < SpanElementsParser::maxNestingDepth)
            result.append(std::make_unique<MarkdownBlockquoteElement>(parseBlocks(splitter.chunk(), depth + 1)));
        else
            result.append(parseParagraphs(splitter.originalLines(), depth));
    }
    return result;
}

MarkdownElementList BlockElementsParser::parseParagraphs(const QStringList &lines, int depth)
{
    MarkdownElementList result;
    QStringList buffer;
    for (const QString &line : lines) {
        buffer.append(line);
        // The order matters because "---" fits two tests: under a title line it must make a level
        // 2 header, after an empty line a rule.
        std::unique_ptr<MarkdownElement> block = atxHeader(buffer, depth);
        if (!block)
            block = setextHeader(buffer, depth);
        if (!block)
            block = horizontalRule(buffer);
        if (block) {
            // The block has taken its own lines off the buffer; what is left came before it and
            // must be added first to keep the document order.
            flushParagraph(buffer, result, depth);
            result.append(std::move(block));
        } else if (line.isEmpty()) {
            flushParagraph(buffer, result, depth);
        }
    }
    flushParagraph(buffer, result, depth);
    return result;
}

QStringList BlockElementsParser::removeTrailingWhitespace(const QStringList &lines)
{
    QStringList result;
    result.reserve(lines.size());
    for (const QString &line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1].isSpace())
            --end;
        result.append(line.left(end));
    }
    return result;
}

QStringList BlockElementsParser::expandTabs(const QStringList &lines)
{
    QStringList result;
    result.reserve(lines.size());
    for (const QString &line : lines) {
        if (!line.contains(QLatin1Char('\t'))) {
            result.append(line);
            continue;
        }
        QString expanded;
        expanded.reserve(line.size() + 8);
        // The width depends on the expanded text, not the source index: in "a\tb" the tab adds 4 -
        // 1 = 3 spaces and "b" lands in column 4, counted from 0.
        for (const QChar c : line) {
            if (c == QLatin1Char('\t'))
                expanded.append(QString(4 - expanded.size() % 4, QLatin1Char(' ')));
            else
                expanded.append(c);
        }
        result.append(expanded);
    }
    return result;
}

QStringList BlockElementsParser::removeEdgeEmptyLines(const QStringList &lines)
{
    qsizetype first = 0;
    qsizetype end = lines.size();
    while (first < end && lines[first].isEmpty())
        ++first;
    // With nothing but empty lines, first equals end here, so this loop stops at once and the
    // result is an empty list.
    while (end > first && lines[end - 1].isEmpty())
        --end;
    return lines.mid(first, end - first);
}

QStringList BlockElementsParser::collapseEmptyLines(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines) {
        // Keeps the first empty line of a run: "a", "", "", "b" becomes "a", "", "b".
        if (!line.isEmpty() || result.isEmpty() || !result.last().isEmpty())
            result.append(line);
    }
    return result;
}

QStringList BlockElementsParser::removeCodeIndent(const QStringList &lines)
{
    QStringList result;
    result.reserve(lines.size());
    // Only one indent level goes: six leading spaces leave two.
    for (const QString &line : lines)
        result.append(startsWithCodeIndent(line) ? line.mid(4) : line);
    return result;
}

bool BlockElementsParser::startsWithCodeIndent(const QString &line)
{
    return line.startsWith(QLatin1String("    "));
}

MarkdownListElement::ListType BlockElementsParser::listTypeOfLine(const QString &line)
{
    if (startsWithCodeIndent(line))
        return MarkdownListElement::ListTypeNone;
    // Trimming lets up to three leading spaces pass. It also leaves a bare "-" or "1." without the
    // space the tests need, so a marker with no text starts no list.
    const QString trimmed = line.trimmed();
    // Digits (maybe none), a dot and white space, at the very start.
    qsizetype dot = 0;
    while (dot < trimmed.size() && trimmed[dot].isDigit())
        ++dot;
    // "12. a" stops at dot = 2 and is ordered; "1.5" fails because no white space follows the dot.
    if (dot + 1 < trimmed.size() && trimmed[dot] == QLatin1Char('.') && trimmed[dot + 1].isSpace())
        return MarkdownListElement::ListTypeOrdered;
    if (trimmed.startsWith(QLatin1String("* ")))
        return MarkdownListElement::ListTypeAsterisk;
    if (trimmed.startsWith(QLatin1String("+ ")))
        return MarkdownListElement::ListTypePlus;
    if (trimmed.startsWith(QLatin1String("- ")))
        return MarkdownListElement::ListTypeHyphen;
    return MarkdownListElement::ListTypeNone;
}

QString BlockElementsParser::stripListMarker(const QString &line)
{
    if (startsWithCodeIndent(line))
        return line;
    const QString trimmed = line.trimmed();
    const bool bullet = trimmed.size() >= 2
        && (trimmed[0] == QLatin1Char('*') || trimmed[0] == QLatin1Char('+') || trimmed[0] == QLatin1Char('-'))
        && trimmed[1].isSpace();
    if (!bullet)
        return line;
    // The text starts after the first space; the second trim drops extra ones, so "*   a" gives
    // "a".
    return trimmed.mid(trimmed.indexOf(QLatin1Char(' ')) + 1).trimmed();
}

std::unique_ptr<MarkdownElement> BlockElementsParser::atxHeader(QStringList &buffer, int depth)
{
    const QString &line = buffer.last();
    qsizetype level = 0;
    while (level < line.size() && line[level] == QLatin1Char('#'))
        ++level;
    if (level == 0)
        return nullptr;
    qsizetype end = line.size();
    while (end > level && line[end - 1] == QLatin1Char('#'))
        --end;
    // For "## Title ##" level is 2 and end is 9, which leaves "Title"; the closing marks need not
    // match the level. A line of "#" only leaves nothing and is no header.
    const QString text = line.mid(level, end - level).trimmed();
    if (text.isEmpty())
        return nullptr;
    // This ends the life of the referenced line, so the text had to be copied out before.
    buffer.removeLast();
    return std::make_unique<MarkdownHeaderElement>(qint32(qMin<qsizetype>(level, INT_MAX)),
                                                   MarkdownHeaderElement::HeaderStyleAtx,
                                                   SpanElementsParser::parseSpans(text, depth));
}

std::unique_ptr<MarkdownElement> BlockElementsParser::setextHeader(QStringList &buffer, int depth)
{
    if (buffer.size() < 2)
        return nullptr;
    // A copy, as the line is removed from the buffer before its spans are parsed.
    const QString title = buffer[buffer.size() - 2];
    const QString &underline = buffer.last();
    if (title.isEmpty())
        return nullptr;
    qint32 level = 0;
    if (consistsOnlyOf(underline, QLatin1Char('=')))
        level = 1;
    else if (consistsOnlyOf(underline, QLatin1Char('-')))
        level = 2;
    else
        return nullptr;
    buffer.removeLast();
    buffer.removeLast();
    return std::make_unique<MarkdownHeaderElement>(level, MarkdownHeaderElement::HeaderStyleSetext,
                                                   SpanElementsParser::parseSpans(title, depth));
}

std::unique_ptr<MarkdownElement> BlockElementsParser::horizontalRule(QStringList &buffer)
{
    const QString &line = buffer.last();
    if (startsWithCodeIndent(line))
        return nullptr;
    // At least three of one of the rule characters, and nothing but spaces between them.
    QChar ruleCharacter;
    // Spaces are skipped, so "_ _ _" counts 3 and passes while "--" counts 2 and does not; a
    // second kind of character ends the test at once.
    qsizetype ruleCharacters = 0;
    for (const QChar c : line) {
        if (c == QLatin1Char(' '))
            continue;
        if (ruleCharacters == 0)
            ruleCharacter = c;
        else if (c != ruleCharacter)
            return nullptr;
        ++ruleCharacters;
    }
    if (ruleCharacters < 3)
        return nullptr;
    MarkdownHorizontalRuleElement::HorizontalRuleStyle style;
    if (ruleCharacter == QLatin1Char('-'))
        style = MarkdownHorizontalRuleElement::HorizontalRuleStyleHyphens;
    else if (ruleCharacter == QLatin1Char('*'))
        style = MarkdownHorizontalRuleElement::HorizontalRuleStyleAsterisks;
    else if (ruleCharacter == QLatin1Char('_'))
        style = MarkdownHorizontalRuleElement::HorizontalRuleStyleUnderscores;
    else
        return nullptr;
    buffer.removeLast();
    return std::make_unique<MarkdownHorizontalRuleElement>(style);
}

void BlockElementsParser::flushParagraph(QStringList &buffer, MarkdownElementList &result, int depth)
{
    if (buffer.isEmpty())
        return;
    QString text;
    for (const QString &line : std::as_const(buffer)) {
        text += line;
        text += blockLineBreak;
    }
    buffer.clear();
    // Trimming removes the break added after the last line, so a buffer of one empty line yields
    // no paragraph.
    text = text.trimmed();
    if (!text.isEmpty())
        result.append(std::make_unique<MarkdownParagraphElement>(SpanElementsParser::parseSpans(text, depth)));
}

std::unique_ptr<MarkdownElement> BlockElementsParser::buildListItem(const QString &itemText, bool isLoose, int depth)
{
    if (!isLoose)
        return std::make_unique<MarkdownListItemElement>(SpanElementsParser::parseSpans(itemText, depth));
    MarkdownElementList paragraphs;
    // An empty line inside the item text shows up as two breaks in a row: "a\r\n\r\nb" gives two
    // paragraphs.
    for (const QString &part : itemText.split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts))
        paragraphs.append(std::make_unique<MarkdownParagraphElement>(SpanElementsParser::parseSpans(part, depth)));
    return std::make_unique<MarkdownListItemElement>(std::move(paragraphs));
}

} // namespace markdown_engine_impl
