/*
 * Looks numbers up in a constant table by linear scan, for checking, reading and naming
 * enumeration values. A miss does not fail: it logs at the caller's location and yields a
 * substitute.
 */
#include "impl/EnumerationTable.h"

#include <QDebug>
#include <QMessageLogger>

namespace persistent_data_entities_impl {

namespace {

// QMessageLogger keeps only the pointers; the strings of a source_location have static storage, so
// they outlast this call.
QMessageLogger loggerAt(const std::source_location &location)
{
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

int EnumerationTable::fromInt(int number, std::source_location location) const
{
    if (contains(number))
        return number;
    // The fallback is returned as given, without a check that the table lists it.
    loggerAt(location).critical() << m_fromIntLogText << number;
    return m_fallback;
}

QString EnumerationTable::name(int number, std::source_location location) const
{
    for (const EnumerationEntry &entry : m_entries) {
        if (entry.number == number)
            return QString::fromLatin1(entry.name);
    }
    const QString numberText = QString::number(number);
    // QDebug puts quotes around a QString but not around an int, which is the whole difference
    // between the two branches.
    if (m_nameLogStyle == UnknownNameLogStyle::PlainNumber)
        loggerAt(location).critical() << "Unexpected m_value:" << number;
    else
        loggerAt(location).critical() << "Unexpected m_value:" << numberText;
    return numberText;
}

} // namespace persistent_data_entities_impl
