/*
 * Passes the stored item on to receivers as a read-only reference.
 */
#pragma once

#include "events/TypedEngineEvent.h"
#include "local_data/LocalDataItem.h"

// A local data item was stored.
class LocalDataItemCreatedEngineEvent : public TypedEngineEvent<EngineEventType::LocalDataItemCreatedEngineEvent>
{
public:
    explicit LocalDataItemCreatedEngineEvent(const LocalDataItem &localDataItem);

    const LocalDataItem &localDataItem() const { return m_localDataItem; }

    QString toString() const override;

private:
    // Held by value, so the caller's item may go out of scope first.
    LocalDataItem m_localDataItem;
};
