#pragma once

#include <QStringList>

#include <ostream>

namespace directory_test {

// Texts compared as a whole and printed as text by a failing check.
struct TextLines
{
    QStringList texts;

    bool operator==(const TextLines &other) const = default;
};

inline void PrintTo(const TextLines &lines, std::ostream *out)
{
    *out << '{';
    for (qsizetype i = 0; i < lines.texts.size(); ++i)
        *out << (i > 0 ? ",\n  \"" : "\"") << lines.texts.at(i).toStdString() << '"';
    *out << '}';
}

} // namespace directory_test
