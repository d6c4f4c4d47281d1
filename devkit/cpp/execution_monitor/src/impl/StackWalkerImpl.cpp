/*
 * Formats the frames that a subclass's walk returns, innermost first, one line each. A line holds
 * module, function and line number; a missing module or line is left out, while a missing function
 * is replaced by the address.
 */
#include "impl/StackWalkerImpl.h"

namespace execution_monitor_impl {

namespace {

constexpr quint64 kLargestShortAddress = 0xFFFFFFFFu;

} // namespace

StackWalkerImpl::~StackWalkerImpl() = default;

QString StackWalkerImpl::callStackText(int skipFrames, int maxFrames)
{
    QStringList lines;
    const QList<StackFrame> frames = walk(skipFrames, maxFrames);
    lines.reserve(frames.size());
    for (const StackFrame &frame : frames) {
        lines.append(frameText(frame));
    }
    return lines.join(QLatin1Char('\n'));
}

QString StackWalkerImpl::frameText(const StackFrame &frame)
{
    QString text;
    if (!frame.m_moduleName.isEmpty()) {
        text += frame.m_moduleName + QStringLiteral(" - ");
    }
    if (!frame.m_functionName.isEmpty()) {
        text += frame.m_functionName;
    } else {
        // Pads to 8 digits up to 0xFFFFFFFF and to 16 above: 0x1234 gives 0x00001234().
        const int digits = frame.m_address <= kLargestShortAddress ? 8 : 16;
        text += QStringLiteral("0x") + QStringLiteral("%1").arg(frame.m_address, digits, 16, QLatin1Char('0'))
              + QStringLiteral("()");
    }
    // The file name only decides whether the line number is shown; it is not printed itself.
    if (!frame.m_sourceFileName.isEmpty()) {
        text += QStringLiteral(", line: ") + QString::number(frame.m_line);
    }
    return text;
}

} // namespace execution_monitor_impl
