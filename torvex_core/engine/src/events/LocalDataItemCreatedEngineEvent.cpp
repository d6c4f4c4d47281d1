/*
 * Copies the stored item into the event and prints it as the single field.
 */
#include "events/LocalDataItemCreatedEngineEvent.h"

#include "events/EngineEventText.h"

LocalDataItemCreatedEngineEvent::LocalDataItemCreatedEngineEvent(const LocalDataItem &localDataItem)
    : m_localDataItem(localDataItem)
{
}

QString LocalDataItemCreatedEngineEvent::toString() const
{
    EngineEventText text(type());
    // What is shown of the item is decided by its own toString().
    text.addText(QStringLiteral("m_localDataItem"), m_localDataItem.toString());
    return text.toString();
}
