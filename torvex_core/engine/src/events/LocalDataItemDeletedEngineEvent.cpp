/*
 * Copies the deleted item into the event and prints it as the single field.
 */
#include "events/LocalDataItemDeletedEngineEvent.h"

#include "events/EngineEventText.h"

LocalDataItemDeletedEngineEvent::LocalDataItemDeletedEngineEvent(const LocalDataItem &localDataItem)
    : m_localDataItem(localDataItem)
{
}

QString LocalDataItemDeletedEngineEvent::toString() const
{
    EngineEventText text(type());
    // Same label as in the created event; only the type's name tells the two texts apart.
    text.addText(QStringLiteral("m_localDataItem"), m_localDataItem.toString());
    return text.toString();
}
