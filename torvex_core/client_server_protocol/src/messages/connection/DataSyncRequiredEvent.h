#pragma once

#include "core/NetworkMessage.h"

namespace client_server_protocol {

// Tells the client to synchronise its copy of the data again. Carries no items.
// Hand-written: it has no fields, and the templates hold at least one.
class DataSyncRequiredEvent final : public NetworkMessage
{
public:
    DataSyncRequiredEvent();
    explicit DataSyncRequiredEvent(bool isNull);

    // Looks at nothing in the list: any list gives an event that is not null.
    static DataSyncRequiredEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;
};

} // namespace client_server_protocol
