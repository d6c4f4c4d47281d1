/*
 * Enters the requests and responses for directory-server options and forced password changes into
 * a registry that the caller owns. Each request is added next to its response.
 */
#include "messages/directory_options/DirectoryOptionsMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/directory_options/DirectoryServerOptionsRequest.h"
#include "messages/directory_options/DirectoryServerOptionsResponse.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordRequest.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordResponse.h"
#include "messages/directory_options/SetDirectoryServerOptionsRequest.h"
#include "messages/directory_options/SetDirectoryServerOptionsResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void DirectoryOptionsMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // The class is passed only as a template argument, so a new message of this family needs its
    // header included above and a line of its own here.
    registry.add<SetDirectoryServerOptionsRequest>();
    registry.add<SetDirectoryServerOptionsResponse>();
    registry.add<DirectoryServerOptionsRequest>();
    registry.add<DirectoryServerOptionsResponse>();
    registry.add<ForceUserToChangeItsPasswordRequest>();
    registry.add<ForceUserToChangeItsPasswordResponse>();
}

} // namespace client_server_protocol
