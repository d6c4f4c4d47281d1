#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <ostream>

// Failing checks print Qt texts as text rather than as the bytes of the objects.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *os << (i > 0 ? ",\n " : "");
        PrintTo(texts.at(i), os);
    }
    *os << '}';
}

// Bytes of printable text print as text, any other bytes in hex.
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    const bool printable = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) {
        return (c >= 0x20 && c < 0x7f) || c == '\r' || c == '\n' || c == '\t';
    });
    if (printable)
        *os << '"' << bytes.toStdString() << '"';
    else
        *os << "hex:" << bytes.toHex().toStdString();
}
