#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

// Turns one character reference ("&name;", "&#65;", "&#x41;") into its text. Stateless; the table of names
// is complete before main and only read afterwards, so decoding is safe on any thread.
class HtmlEntityDecoder
{
public:
    HtmlEntityDecoder() = delete;

    // The span starts with "&" and ends with the first ";" after it or at the end of the text. Empty when the
    // span is not a reference that can be decoded; the caller then keeps it as written.
    static QString decode(QStringView span);

    static QString decodeNumeric(QStringView digits);
    static QString decodeDecimal(QStringView digits);
    static QString decodeHexadecimal(QStringView digits);
    static QString decodeNamed(QStringView name);
    // One character, or empty above U+10FFFF; a surrogate code point gives U+FFFD, never a lone surrogate.
    static QString fromCodePoint(qint64 codePoint);

    // The 253 names: those of HTML 4.01 (with "lang" and "rang" as U+3008 and U+3009) and "apos".
    static const QHash<QString, QString> &namedEntities();

private:
    static QString decodeInBase(QStringView digits, int base);
};
