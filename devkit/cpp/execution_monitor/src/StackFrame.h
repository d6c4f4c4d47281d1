#pragma once

#include <QString>
#include <QtGlobal>

// One frame of a stack walk; the texts are empty and the line 0 where the symbols do not tell them.
struct StackFrame
{
    quint64 m_address = 0;
    QString m_functionName;
    QString m_moduleName;
    QString m_sourceFileName;
    qint32 m_line = 0;

    bool operator==(const StackFrame &other) const = default;
};
