#pragma once

#include <QString>

#include <ostream>

// Failing comparisons of texts print the text, not its bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
