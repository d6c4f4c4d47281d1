#include "application_logger/impl/FunctionNameFilter.h"

#include <QRegularExpression>

namespace application_logger_impl {

namespace {

// Index just past the "]" that closes a set opened at `open`, or -1 when it is not closed (then the "["
// stands for itself). A "]" right after the "[" belongs to the set.
qsizetype setEnd(QStringView pattern, qsizetype open)
{
    const qsizetype close = pattern.indexOf(QLatin1Char(']'), open + 2);
    return close < 0 ? -1 : close + 1;
}

bool setContains(QStringView set, QChar c)
{
    for (qsizetype i = 0; i < set.size(); ++i) {
        if (i + 2 < set.size() && set[i + 1] == QLatin1Char('-')) {
            if (set[i] <= c && c <= set[i + 2])
                return true;
            i += 2;
        } else if (set[i] == c) {
            return true;
        }
    }
    return false;
}

// Whether the pattern matches some leading part of the text.
bool matchesPrefix(QStringView pattern, QStringView text)
{
    if (pattern.isEmpty())
        return true;
    const QChar first = pattern[0];
    if (first == QLatin1Char('*')) {
        // A star may take any run, so the rest must match a leading part of some suffix.
        for (qsizetype skip = 0; skip <= text.size(); ++skip) {
            if (matchesPrefix(pattern.mid(1), text.mid(skip)))
                return true;
        }
        return false;
    }
    if (text.isEmpty())
        return false;
    if (first == QLatin1Char('[')) {
        const qsizetype end = setEnd(pattern, 0);
        if (end > 0)
            return setContains(pattern.mid(1, end - 2), text[0]) && matchesPrefix(pattern.mid(end), text.mid(1));
    }
    if (first != QLatin1Char('?') && first != text[0])
        return false;
    return matchesPrefix(pattern.mid(1), text.mid(1));
}

} // namespace

FunctionNameFilter::FunctionNameFilter(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString &line : text.split(lineBreak, Qt::KeepEmptyParts)) {
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            m_patterns.append(line);
    }
}

bool FunctionNameFilter::passes(const QString &shortFunctionName) const
{
    for (const QString &pattern : m_patterns) {
        if (matchesPrefix(pattern, shortFunctionName))
            return true;
    }
    return false;
}

} // namespace application_logger_impl
