/*
 * Overloads of PrintTo, which GoogleTest calls to show Qt values in its failure messages.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Failing checks print Qt texts as text rather than as bytes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *out << (i > 0 ? ",\n " : "");
        // Goes through the overload above, so an empty entry still shows as a pair of quotes.
        PrintTo(texts.at(i), out);
    }
    *out << '}';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << "hex:" << bytes.toHex().toStdString();
}
