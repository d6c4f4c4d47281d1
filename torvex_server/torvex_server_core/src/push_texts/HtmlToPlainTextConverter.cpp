/*
 * Copies HTML into plain text in one left-to-right scan. Tags are dropped, character references go
 * to HtmlEntityDecoder when decoding is on, and runs of other text are copied whole. Each branch
 * moves the position past the span it handled, which is what ends the loop.
 */
#include "push_texts/HtmlToPlainTextConverter.h"

#include "push_texts/HtmlEntityDecoder.h"

HtmlToPlainTextConverter::HtmlToPlainTextConverter(bool decodeHtmlEntities)
    : m_decodeHtmlEntities(decodeHtmlEntities)
{
}

QString HtmlToPlainTextConverter::toPlainText(const QString &html, bool decodeHtmlEntities)
{
    return HtmlToPlainTextConverter(decodeHtmlEntities).convert(html);
}

QString HtmlToPlainTextConverter::convert(const QString &html)
{
    const QStringView text(html);
    const qsizetype size = text.size();
    // Output is never longer than the input: tags shrink to nothing and references to at most their span.
    m_plainText.reserve(m_plainText.size() + size);

    qsizetype position = 0;
    while (position < size) {
        const QChar character = text[position];
        if (character == u'<') {
            // A bare less-than sign opens a tag too: "1 < 2 > 0" loses everything from "<" through
            // ">".
            const qsizetype tagEnd = text.indexOf(u'>', position + 1);
            // An unclosed tag swallows the rest of the text.
            position = tagEnd < 0 ? size : tagEnd + 1;
        } else if (character == u'&' && m_decodeHtmlEntities) {
            // In "AT&T" no semicolon follows, so the span is "&T" up to the end. A span the
            // decoder rejects is copied unchanged.
            const qsizetype semicolon = text.indexOf(u';', position + 1);
            const qsizetype spanEnd = semicolon < 0 ? size : semicolon + 1;
            const QStringView span = text.sliced(position, spanEnd - position);
            const QString replacement = HtmlEntityDecoder::decode(span);
            if (replacement.isEmpty())
                m_plainText.append(span);
            else
                m_plainText.append(replacement);
            position = spanEnd;
        } else {
            // The first character is known to be plain, so each run holds at least one.
            qsizetype runEnd = position + 1;
            while (runEnd < size && text[runEnd] != u'<' && !(m_decodeHtmlEntities && text[runEnd] == u'&'))
                ++runEnd;
            m_plainText.append(text.sliced(position, runEnd - position));
            position = runEnd;
        }
    }
    return m_plainText;
}
