#pragma once

#include "StackFrame.h"

#include <QList>
#include <QString>

namespace execution_monitor_impl {

// Turns a thread's call stack into frames and the text of a crash report's call stack.
class StackWalkerImpl
{
public:
    virtual ~StackWalkerImpl();

    // Innermost frame first; empty when the walk cannot start. Skipped frames count towards maxFrames.
    virtual QList<StackFrame> walk(int skipFrames, int maxFrames) = 0;

    // One frame text per line, without a final line feed; empty when there are no frames.
    QString callStackText(int skipFrames, int maxFrames);

    static QString frameText(const StackFrame &frame);
};

} // namespace execution_monitor_impl
