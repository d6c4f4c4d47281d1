#include "markdown_engine/impl/SpanElementsParser.h"

#include "markdown_dom/MarkdownCodeElement.h"
#include "markdown_dom/MarkdownEmphasisElement.h"
#include "markdown_dom/MarkdownInlineImageElement.h"
#include "markdown_dom/MarkdownInlineLinkElement.h"
#include "markdown_dom/MarkdownTextElement.h"
#include "markdown_engine/impl/CodeSpanTokenizer.h"
#include "markdown_engine/impl/EmphasisSpanSearch.h"
#include "markdown_engine/impl/EmphasisTokenizer.h"
#include "markdown_engine/impl/LinkSpanTokenizer.h"

#include <QDebug>
#include <QMutex>
#include <QRegExp>

namespace markdown_engine_impl {

namespace {

const QString escapedBacktickPlaceholder = QStringLiteral("MDBACKSLASHESCAPEBACKTICK");

QString withEscapedBackticksRestored(QString text)
{
    return text.replace(escapedBacktickPlaceholder, QStringLiteral("`"));
}

std::unique_ptr<MarkdownElement> spanTextElement(const QString &text)
{
    return std::make_unique<MarkdownTextElement>(text);
}

MarkdownElementList spanTextList(const QString &text)
{
    MarkdownElementList list;
    list.append(spanTextElement(text));
    return list;
}

} // namespace

MarkdownElementList SpanElementsParser::parseSpans(const QString &text, int depth)
{
    QString protectedText = text;
    protectedText.replace(QStringLiteral("\\`"), escapedBacktickPlaceholder);
    StringReplaceTable codeTable(StringReplaceTable::RestoreOnce);
    StringReplaceTable escapeTable(StringReplaceTable::RestoreEveryOccurrence);
    StringReplaceTable linkTable(StringReplaceTable::RestoreOnce);
    protectCodeSpans(protectedText, codeTable);
    protectBackslashEscapes(protectedText, escapeTable);
    protectLinkSpans(protectedText, linkTable, codeTable);
    return parseEmphasis(protectedText, linkTable, codeTable, escapeTable, depth);
}

void SpanElementsParser::protectCodeSpans(QString &text, StringReplaceTable &codeTable)
{
    CodeSpanTokenizer tokenizer(text);
    QString result;
    result.reserve(text.size());
    while (tokenizer.next()) {
        if (!tokenizer.isCode()) {
            result += tokenizer.piece();
            continue;
        }
        const QString placeholder = QStringLiteral("MDCODESPAN%1").arg(codeTable.size());
        codeTable.add(placeholder, QLatin1Char('`') + tokenizer.piece() + QLatin1Char('`'));
        result += placeholder;
    }
    text = result;
}

const QStringList &SpanElementsParser::escapableCharacters()
{
    static const QStringList entries = {
        QStringLiteral("\\ BACKSLASH"),
        QStringLiteral("* ASTERISK"),
        QStringLiteral("_ UNDERSCORE"),
        QStringLiteral("{ OPENINGCURLYBRACE"),
        QStringLiteral("} CLOSINGCURLYBRACE"),
        QStringLiteral("[ OPENINGSQUAREBRACKET"),
        QStringLiteral("] CLOSINGSQUAREBRACKET"),
        QStringLiteral("( OPENINGPARENTHES"),
        QStringLiteral(") CLOSINGPARENTHES"),
        QStringLiteral("# HASHMARK"),
        QStringLiteral("+ PLUSSIGN"),
        QStringLiteral("- HYPHEN"),
        QStringLiteral(". DOT"),
        QStringLiteral("! EXCLAMATIONMARK"),
    };
    return entries;
}

void SpanElementsParser::protectBackslashEscapes(QString &text, StringReplaceTable &escapeTable)
{
    // Every parse gets the same pairs: build them once and share them.
    static const StringReplaceTable pairsOfEveryParse = [] {
        StringReplaceTable table(StringReplaceTable::RestoreEveryOccurrence);
        for (const QString &entry : escapableCharacters())
            table.add(QStringLiteral("MDBACKSLASHESCAPE") + entry.mid(1).trimmed(), entry.left(1));
        return table;
    }();
    if (text.contains(QLatin1Char('\\'))) {
        for (const auto &[placeholder, character] : pairsOfEveryParse.pairs())
            text.replace(QLatin1Char('\\') + character, placeholder);
    }
    escapeTable = pairsOfEveryParse;
}

void SpanElementsParser::protectLinkSpans(QString &text, StringReplaceTable &linkTable, StringReplaceTable &codeTable)
{
    LinkSpanTokenizer tokenizer(text);
    QString result;
    result.reserve(text.size());
    while (tokenizer.next()) {
        if (tokenizer.kind() == LinkSpanTokenizer::KindPlain) {
            result += tokenizer.piece();
            continue;
        }
        const QString placeholder = QStringLiteral("MDLINKSPAN%1").arg(linkTable.size());
        linkTable.add(placeholder, codeTable.restore(tokenizer.piece()));
        result += placeholder;
    }
    text = result;
}

MarkdownElementList SpanElementsParser::parseEmphasis(const QString &text, StringReplaceTable &linkTable,
                                                      StringReplaceTable &codeTable, StringReplaceTable &escapeTable,
                                                      int depth)
{
    if (!containsEmphasis(text))
        return parseCodeSpans(codeTable.restore(text), linkTable, escapeTable, depth);
    MarkdownElementList result;
    EmphasisTokenizer tokenizer(text);
    while (tokenizer.next()) {
        if (tokenizer.isEmphasis() && depth < maxNestingDepth) {
            result.append(std::make_unique<MarkdownEmphasisElement>(
                tokenizer.style(), parseEmphasis(tokenizer.innerText(), linkTable, codeTable, escapeTable, depth + 1)));
        } else if (tokenizer.isEmphasis()) {
            const QString raw = escapeTable.restore(linkTable.restore(codeTable.restore(tokenizer.piece())));
            result.append(spanTextElement(withEscapedBackticksRestored(raw)));
        } else {
            // A plain piece holds no span: it ends where the earliest span starts.
            result.append(parseCodeSpans(codeTable.restore(tokenizer.piece()), linkTable, escapeTable, depth));
        }
    }
    return result;
}

MarkdownElementList SpanElementsParser::parseCodeSpans(const QString &text, StringReplaceTable &linkTable,
                                                       StringReplaceTable &escapeTable, int depth)
{
    MarkdownElementList result;
    CodeSpanTokenizer tokenizer(text);
    while (tokenizer.next()) {
        const QString piece = withEscapedBackticksRestored(tokenizer.piece());
        if (tokenizer.isCode())
            result.append(std::make_unique<MarkdownCodeElement>(linkTable.restore(piece)));
        else
            result.append(parseLinkSpans(piece, linkTable, escapeTable, depth));
    }
    return result;
}

MarkdownElementList SpanElementsParser::parseLinkSpans(const QString &text, StringReplaceTable &linkTable,
                                                       StringReplaceTable &escapeTable, int depth)
{
    MarkdownElementList result;
    LinkSpanTokenizer tokenizer(linkTable.restore(text));
    while (tokenizer.next()) {
        const QString piece = escapeTable.restore(tokenizer.piece());
        QString linkText;
        QString url;
        QString title;
        switch (tokenizer.kind()) {
        case LinkSpanTokenizer::KindLink:
            if (parseLink(piece, &linkText, &url, &title)) {
                result.append(std::make_unique<MarkdownInlineLinkElement>(
                    depth < maxNestingDepth ? parseSpans(linkText, depth + 1) : spanTextList(linkText), url, title));
                continue;
            }
            break;
        case LinkSpanTokenizer::KindImage:
            if (parseImage(piece, &linkText, &url, &title)) {
                result.append(std::make_unique<MarkdownInlineImageElement>(linkText, url, title));
                continue;
            }
            break;
        case LinkSpanTokenizer::KindAutolink: {
            const QString inner = piece.mid(1, piece.size() - 2).trimmed();
            const QString address = isEmailAddress(inner) ? QStringLiteral("mailto:") + inner : inner;
            result.append(std::make_unique<MarkdownInlineLinkElement>(spanTextList(inner), address, QString()));
            continue;
        }
        case LinkSpanTokenizer::KindPlain:
            result.append(spanTextElement(piece));
            continue;
        }
        qCritical() << "Prase error";
        result.append(spanTextElement(piece));
    }
    return result;
}

bool SpanElementsParser::parseLink(const QString &text, QString *linkText, QString *url, QString *title)
{
    if (!text.startsWith(QLatin1Char('[')))
        return false;
    QString rest = text.mid(1);
    if (!rest.endsWith(QLatin1Char(')')))
        return false;
    rest.chop(1);
    rest = rest.trimmed();
    const qsizetype separator = rest.indexOf(QStringLiteral("]("));
    if (separator < 0)
        return false;
    *linkText = rest.left(separator);
    const QString target = rest.mid(separator + 2).trimmed();
    qsizetype space = 0;
    while (space < target.size() && !target[space].isSpace())
        ++space;
    *url = target.left(space);
    *title = target.mid(space).trimmed();
    if (title->startsWith(QLatin1Char('"')) && title->endsWith(QLatin1Char('"')))
        *title = title->size() < 2 ? QString() : title->mid(1, title->size() - 2);
    return true;
}

bool SpanElementsParser::parseImage(const QString &text, QString *altText, QString *source, QString *title)
{
    return text.startsWith(QLatin1Char('!')) && parseLink(text.mid(1), altText, source, title);
}

void SpanElementsParser::findEmphasisSpan(const QString &text, const QString &marker, qsizetype *start,
                                          qsizetype *length)
{
    EmphasisSpanSearch(text, marker).findFrom(0, start, length);
}

QString SpanElementsParser::firstEmphasisMarker(const QString &text)
{
    QString best;
    qsizetype bestStart = -1;
    for (const QString &marker : EmphasisTokenizer::markers()) {
        qsizetype start = -1;
        qsizetype length = -1;
        findEmphasisSpan(text, marker, &start, &length);
        if (start >= 0 && (bestStart < 0 || start < bestStart)) {
            best = marker;
            bestStart = start;
        }
    }
    return best;
}

bool SpanElementsParser::containsEmphasis(const QString &text)
{
    return !firstEmphasisMarker(text).isEmpty();
}

bool SpanElementsParser::isEmailAddress(const QString &text)
{
    // QRegExp keeps match state in the object: each call matches with its own copy of the compiled pattern.
    static QMutex guard;
    static const QRegExp pattern(QStringLiteral("\\b[\\w._%+-]+@[\\w.-]+\\.[\\w]{1,16}\\b"));
    QRegExp matcher;
    {
        QMutexLocker locker(&guard);
        matcher = pattern;
    }
    return matcher.exactMatch(text);
}

} // namespace markdown_engine_impl
