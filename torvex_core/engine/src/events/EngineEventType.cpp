/*
 * Turns a type's number into its name through a table generated from the same list as the enum.
 */
#include "events/EngineEventType.h"

#include <QDebug>

#include <iterator>

namespace {

#define TORVEX_ENGINE_EVENT_TYPE_NAME(name) #name,
// The index equals the enumerator's number: entry 0 is "UserCreatedEngineEvent", entry 29 the
// last.
constexpr const char *kEngineEventTypeNames[] = {TORVEX_ENGINE_EVENT_TYPES(TORVEX_ENGINE_EVENT_TYPE_NAME)};
#undef TORVEX_ENGINE_EVENT_TYPE_NAME

} // namespace

QString EngineEventType::name() const
{
    // m_value is signed and unchecked, so both bounds are needed before it may index the table: 29
    // passes, 30 and -1 do not.
    if (m_value >= 0 && m_value < int(std::size(kEngineEventTypeNames)))
        return QString::fromLatin1(kEngineEventTypeNames[m_value]);
    QMessageLogger().critical() << "Unexpected m_value:" << m_value;
    return QString::number(m_value);
}
