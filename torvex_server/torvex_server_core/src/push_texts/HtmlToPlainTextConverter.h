#pragma once

#include <QString>

// Reduces HTML to the text a push notification shows, in one pass with no notion of elements: tags vanish,
// character references are decoded, and everything else (white space, line breaks, script text) stays.
class HtmlToPlainTextConverter
{
public:
    explicit HtmlToPlainTextConverter(bool decodeHtmlEntities);

    static QString toPlainText(const QString &html, bool decodeHtmlEntities);

    // Appends the plain text of the HTML to what this converter holds and returns it; one text per converter.
    QString convert(const QString &html);

private:
    bool m_decodeHtmlEntities = false;
    QString m_plainText;
};
