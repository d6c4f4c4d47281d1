/*
 * Builds, reads and writes an event whose one piece of information is the null flag kept by its
 * base.
 */
#include "messages/connection/DataSyncRequiredEvent.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

DataSyncRequiredEvent::DataSyncRequiredEvent()
    : DataSyncRequiredEvent(true)
{
}

DataSyncRequiredEvent::DataSyncRequiredEvent(bool isNull)
    : NetworkMessage(NetworkMessageType::DataSyncRequiredEvent, isNull)
{
}

DataSyncRequiredEvent DataSyncRequiredEvent::fromArgs(const ArgList &)
{
    return DataSyncRequiredEvent(false);
}

ArgList DataSyncRequiredEvent::toArgs() const
{
    // The null flag is not written, so even a null event comes back from fromArgs as one that is
    // not null.
    return ArgList();
}

QString DataSyncRequiredEvent::toString() const
{
    return debugStringBuilder(Q_FUNC_INFO).toString();
}

} // namespace client_server_protocol
