#pragma once

#include <QString>
#include <QStringList>

namespace application_logger_impl {

// The logger's function-name filter: wildcard patterns ("*" any run, "?" any character, "[...]" a set),
// one per line, that must match a leading part of an entry's short function name.
class FunctionNameFilter
{
public:
    FunctionNameFilter() = default;
    // Empty lines and lines starting with "#" are skipped; lines are not trimmed.
    explicit FunctionNameFilter(const QString &text);

    bool passes(const QString &shortFunctionName) const;

private:
    QStringList m_patterns;
};

} // namespace application_logger_impl
