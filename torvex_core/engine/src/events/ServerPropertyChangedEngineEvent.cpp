/*
 * Stores the new and the previous state of a server property and prints both, new first.
 */
#include "events/ServerPropertyChangedEngineEvent.h"

#include "events/EngineEventText.h"

ServerPropertyChangedEngineEvent::ServerPropertyChangedEngineEvent(const ServerProperty &serverProperty,
                                                                   const ServerProperty &oldServerProperty)
    : m_serverProperty(serverProperty)
    , m_oldServerProperty(oldServerProperty)
{
}

QString ServerPropertyChangedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addText(QStringLiteral("m_serverProperty"), m_serverProperty.toString());
    // Printed without a check, so a property stored for the first time shows its null old state
    // here too.
    text.addText(QStringLiteral("m_oldServerProperty"), m_oldServerProperty.toString());
    return text.toString();
}
