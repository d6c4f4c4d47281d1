#pragma once

#include "events/TypedEngineEvent.h"
#include "local_data/LocalDataItem.h"

// A local data item was deleted.
class LocalDataItemDeletedEngineEvent : public TypedEngineEvent<EngineEventType::LocalDataItemDeletedEngineEvent>
{
public:
    // localDataItem: as it was before its deletion.
    explicit LocalDataItemDeletedEngineEvent(const LocalDataItem &localDataItem);

    const LocalDataItem &localDataItem() const { return m_localDataItem; }

    QString toString() const override;

private:
    LocalDataItem m_localDataItem;
};
