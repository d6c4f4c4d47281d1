#pragma once

#include <QString>
#include <QStringList>

// Text helpers shared by the debug texts and the logger.
class StringUtil
{
public:
    // "ns::HostPort::toString" gives "HostPort". An empty or unqualified name logs a critical entry and gives "".
    static QString shortClassNameFromFullMethodName(const QString &fullMethodName);

    // "ns::HostPort::toString" gives "ns::HostPort"; empty parts between separators are dropped.
    static QString fullClassNameFromFullMethodName(const QString &fullMethodName);

    // Lines of a text broken by CR LF, CR or LF; empty lines are kept, so "" gives one empty line.
    static QStringList splitLines(const QString &text);
};
