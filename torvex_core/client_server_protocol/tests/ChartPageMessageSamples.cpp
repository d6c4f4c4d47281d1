#include "messages/charts/UserThumbnailsResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family chartPageSamples({
    {"UserThumbnailsResponse",
     [] { return new UserThumbnailsResponse(8, {{12, QByteArray(900, '\xd8')}, {3, "jpeg"}, {-4, QByteArray()}}); }},
    {"UserThumbnailsResponseEmpty", [] { return new UserThumbnailsResponse(9, {}); }},
});

} // namespace
