/*
 * Looks numbers up in a constant table by linear scan and reports unknown ones as critical log
 * entries. An unknown number does not stop the caller: fromInt substitutes the fallback, name the
 * decimal text.
 */
#include "prime/EnumerationTable.h"

#include <QDebug>
#include <QMessageLogger>

namespace {

// A QMessageLogger cannot be copied, so each branch returns a freshly made one.
QMessageLogger enumerationLoggerAt(EnumerationLogSite site, const CallerLocation &location)
{
    if (site == EnumerationLogSite::None)
        return QMessageLogger(nullptr, 0, nullptr);
    return QMessageLogger(location.file_name(), int(location.line()), location.function_name());
}

} // namespace

bool EnumerationTable::contains(int number) const
{
    for (const EnumerationEntry &entry : m_entries) {
        if (entry.number == number)
            return true;
    }
    return false;
}

int EnumerationTable::fromInt(int number, CallerLocation location) const
{
    if (contains(number))
        return number;
    enumerationLoggerAt(m_options.logSite, location).critical() << m_options.fromIntLogText << number;
    return m_options.fallback;
}

QString EnumerationTable::name(int number, CallerLocation location) const
{
    for (const EnumerationEntry &entry : m_entries) {
        if (entry.number == number)
            return QString::fromLatin1(entry.name);
    }
    const QString numberText = QString::number(number);
    // The message is sent when this object is destroyed at the return, so the number can still be
    // streamed into it.
    QDebug entry = enumerationLoggerAt(m_options.logSite, location).critical() << m_options.nameLogText;
    if (m_options.nameLogStyle == UnknownNameLogStyle::PlainNumber)
        entry << number;
    else
        entry << numberText;
    return numberText;
}
