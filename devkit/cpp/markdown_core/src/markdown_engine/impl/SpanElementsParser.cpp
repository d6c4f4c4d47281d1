/*
 * Splits inline text into elements by hiding spans and giving them back step by step. parseSpans
 * swaps code spans, backslash escapes and links for placeholder words, then goes down through
 * parseEmphasis, parseCodeSpans and parseLinkSpans, each cutting its text with a tokenizer and
 * handing the plain pieces to the next. The three tables made in parseSpans are shared by
 * reference on the whole way down, so a RestoreOnce placeholder given back in one place is spent
 * for the rest. The text of a link enters parseSpans again, with tables of its own.
 */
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

// Stands for an escaped backtick from before the code spans are cut until after they are cut
// again. The backtick is not among escapableCharacters, so no table restores this word;
// withEscapedBackticksRestored does.
const QString escapedBacktickPlaceholder = QStringLiteral("MDBACKSLASHESCAPEBACKTICK");

// QString::replace sets up a search table on every call; most pieces hold no placeholder's first letter, and
// the one-character search tells so at once.
bool holdsWord(QStringView text, QStringView word)
{
    // The word must not be empty, because its first character is read without a check. A hit that
    // fails the full comparison moves the search on by one character only, so overlapping
    // beginnings are not missed.
    qsizetype from = 0;
    while ((from = text.indexOf(word.front(), from)) >= 0) {
        if (text.sliced(from).startsWith(word))
            return true;
        ++from;
    }
    return false;
}

QString withEscapedBackticksRestored(QString text)
{
    if (!holdsWord(text, escapedBacktickPlaceholder))
        return text;
    return text.replace(escapedBacktickPlaceholder, QStringLiteral("`"));
}

bool holdsAnyOf(QStringView text, QLatin1Char first, QLatin1Char second)
{
    return text.contains(first) || text.contains(second);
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
    // The order of the steps matters. Escaped backticks go first, so that they open no code span.
    // Code spans go before the other escapes, so "`a\*b`" keeps its backslash, and escapes go
    // before links, so that an escaped bracket opens no link.
    QString protectedText = text;
    if (protectedText.contains(QLatin1Char('\\')))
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
    // Without a backtick the text is one plain piece.
    if (!text.contains(QLatin1Char('`')))
        return;
    CodeSpanTokenizer tokenizer(text);
    QString result;
    result.reserve(text.size());
    while (tokenizer.next()) {
        if (!tokenizer.isCode()) {
            result += tokenizer.piece();
            continue;
        }
        const QString placeholder = QStringLiteral("MDCODESPAN") + QString::number(codeTable.size());
        // The backticks are put back around the saved piece because parseCodeSpans must recognise
        // the code span once more after the table has restored it.
        codeTable.add(placeholder, QLatin1Char('`') + tokenizer.piece() + QLatin1Char('`'));
        result += placeholder;
    }
    text = result;
}

const QStringList &SpanElementsParser::escapableCharacters()
{
    // Entries are read by position: the first character is the one escaped, and the word after the
    // space ends the placeholder. "* ASTERISK" thus gives "MDBACKSLASHESCAPEASTERISK" for "*". A
    // new entry needs the same form, and a name without any escapable character.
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
    // The assignment replaces whatever the caller's table held, its use mode included. With 14
    // pairs the table is hashed, and the copied hash keys still view the strings of the static
    // table, which stays until the program ends.
    escapeTable = pairsOfEveryParse;
    const qsizetype firstBackslash = text.indexOf(QLatin1Char('\\'));
    if (firstBackslash < 0)
        return;
    // One pass gives what replacing pair by pair in table order gives: "\\\\" goes first, pairing backslashes
    // from the left, and no placeholder holds a backslash or an escapable character for a later pair to meet.
    const auto &pairs = pairsOfEveryParse.pairs();
    QString result;
    result.reserve(text.size() + 32);
    result += QStringView(text).left(firstBackslash);
    // Two backslashes and an asterisk give the placeholder of the backslash followed by a bare
    // asterisk, which can still mark emphasis. A backslash at the end of the text or before a
    // character without a pair is copied as it stands.
    for (qsizetype i = firstBackslash; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QString *placeholder = nullptr;
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            for (const auto &[candidate, character] : pairs) {
                if (character.front() == text.at(i + 1)) {
                    placeholder = &candidate;
                    break;
                }
            }
        }
        if (placeholder) {
            result += *placeholder;
            // Steps over the escaped character as well; otherwise the second backslash of a pair
            // would start an escape of its own.
            ++i;
        } else {
            result += c;
        }
    }
    text = result;
}

void SpanElementsParser::protectLinkSpans(QString &text, StringReplaceTable &linkTable, StringReplaceTable &codeTable)
{
    // Every link pattern opens with "[" (images with "![") or "<".
    if (!holdsAnyOf(text, QLatin1Char('['), QLatin1Char('<')))
        return;
    LinkSpanTokenizer tokenizer(text);
    QString result;
    result.reserve(text.size());
    while (tokenizer.next()) {
        if (tokenizer.kind() == LinkSpanTokenizer::KindPlain) {
            result += tokenizer.piece();
            continue;
        }
        const QString placeholder = QStringLiteral("MDLINKSPAN") + QString::number(linkTable.size());
        // Escapes inside the link stay hidden in the saved text; parseLinkSpans resolves them
        // after it has tokenized the link again.
        linkTable.add(placeholder, codeTable.restore(tokenizer.piece()));
        result += placeholder;
    }
    text = result;
}

MarkdownElementList SpanElementsParser::parseEmphasis(const QString &text, StringReplaceTable &linkTable,
                                                      StringReplaceTable &codeTable, StringReplaceTable &escapeTable,
                                                      int depth)
{
    // Without a marker character the text is one plain piece; the tokenizer also gives the whole text as
    // one plain piece when it finds no span.
    if (!holdsAnyOf(text, QLatin1Char('*'), QLatin1Char('_')))
        return parseCodeSpans(codeTable.restore(text), linkTable, escapeTable, depth);
    MarkdownElementList result;
    EmphasisTokenizer tokenizer(text);
    while (tokenizer.next()) {
        // Inner text is parsed with the same tables, since its placeholders were made for the
        // whole text. Each recursion adds one to the depth, so the calls end at the limit even if
        // more markers follow.
        if (tokenizer.isEmphasis() && depth < maxNestingDepth) {
            result.append(std::make_unique<MarkdownEmphasisElement>(
                tokenizer.style(), parseEmphasis(tokenizer.innerText(), linkTable, codeTable, escapeTable, depth + 1)));
        } else if (tokenizer.isEmphasis()) {
            // The calls run from the inside out: code spans, links, escapes, backticks. Escapes
            // follow links because saved links still hold escape placeholders, and backticks come
            // last because saved code and links may hold theirs. An escape returns as its bare
            // character, without the backslash.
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
    if (!text.contains(QLatin1Char('`')))
        return parseLinkSpans(withEscapedBackticksRestored(text), linkTable, escapeTable, depth);
    MarkdownElementList result;
    CodeSpanTokenizer tokenizer(text);
    while (tokenizer.next()) {
        // Escaped backticks return only after the tokenizer has cut the text; any earlier they
        // would open or close a code span here.
        const QString piece = withEscapedBackticksRestored(tokenizer.piece());
        // Code does not go through the escape table: it was hidden before the escapes were looked
        // for, so its other backslashes stand as typed.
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
    // Links return before the text is cut, so that the tokenizer meets them in full. The brackets
    // are looked for in the restored text for the same reason, since a placeholder shows none.
    const QString restored = linkTable.restore(text);
    if (!holdsAnyOf(restored, QLatin1Char('['), QLatin1Char('<'))) {
        // An empty piece adds no element, so callers may pass one without leaving empty text runs
        // in the result.
        if (!restored.isEmpty())
            result.append(spanTextElement(escapeTable.restore(restored)));
        return result;
    }
    LinkSpanTokenizer tokenizer(restored);
    while (tokenizer.next()) {
        // Escapes are resolved piece by piece after the cut, so a restored "[" or "<" starts no
        // span at this level.
        const QString piece = escapeTable.restore(tokenizer.piece());
        QString linkText;
        QString url;
        QString title;
        // The continue statements go on with the next piece of the loop. A break is reached just
        // when parseLink or parseImage refuses a piece, which is then logged and kept as text
        // below.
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
            // The prefix goes into the address alone; the shown text stays as it was typed between
            // the angle brackets.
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

// The text [a](b "t") loses its first and last character and is split at the first "](" into "a"
// and the target. The target is split at its first white space into the address "b" and the title,
// which then loses its quotes. The output strings are written after the last check, so they keep
// their values when the result is false.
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
    // The address ends at the first white space, so whatever follows it becomes the title. A title
    // without quotes at both ends is kept as typed, and a target without white space gives an
    // empty title.
    qsizetype space = 0;
    while (space < target.size() && !target[space].isSpace())
        ++space;
    *url = target.left(space);
    *title = target.mid(space).trimmed();
    // A title of one lone quote both starts and ends with it; the size check gives an empty title
    // there instead of asking mid() for a length of -1.
    if (title->startsWith(QLatin1Char('"')) && title->endsWith(QLatin1Char('"')))
        *title = title->size() < 2 ? QString() : title->mid(1, title->size() - 2);
    return true;
}

bool SpanElementsParser::parseImage(const QString &text, QString *altText, QString *source, QString *title)
{
    // Once the "!" is cut off, an image has the form of a link, and its alternative text takes the
    // place of the link text.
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
        // The comparison is strict, so of two spans that start at the same place the marker listed
        // earlier in EmphasisTokenizer::markers() wins. The order of that list is therefore part
        // of the result.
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
    // QRegExp keeps match state in the object, so each thread matches with its own copy of the compiled
    // pattern; copying prepares the source's engine, hence the lock around the one copy per thread.
    static QMutex guard;
    static const QRegExp pattern(QStringLiteral("\\b[\\w._%+-]+@[\\w.-]+\\.[\\w]{1,16}\\b"));
    thread_local QRegExp matcher = [] {
        QMutexLocker locker(&guard);
        return QRegExp(pattern);
    }();
    // The whole text must match, not a part of it: words around an address, or a missing dot after
    // the "@", make this false.
    return matcher.exactMatch(text);
}

} // namespace markdown_engine_impl
