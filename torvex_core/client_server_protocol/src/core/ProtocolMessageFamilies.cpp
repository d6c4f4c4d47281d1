#include "core/ProtocolMessageFamilies.h"

#include "messages/accounts/AccountMessageFamily.h"
#include "messages/connection/ConnectionMessageFamily.h"
#include "messages/created_ids/CreatedIdMessageFamily.h"
#include "messages/sync/SyncMessageFamily.h"

namespace client_server_protocol {

void ProtocolMessageFamilies::registerAll(MessageClassRegistry &registry)
{
    ConnectionMessageFamily::registerInto(registry);
    SyncMessageFamily::registerInto(registry);
    CreatedIdMessageFamily::registerInto(registry);
    AccountMessageFamily::registerInto(registry);
}

} // namespace client_server_protocol
