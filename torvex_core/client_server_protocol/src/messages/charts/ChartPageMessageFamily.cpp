#include "messages/charts/ChartPageMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/charts/UserThumbnailsResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void ChartPageMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<UserThumbnailsResponse>();
}

} // namespace client_server_protocol
