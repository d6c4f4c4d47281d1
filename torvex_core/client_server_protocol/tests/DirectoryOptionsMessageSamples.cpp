/*
 * Offers named sample messages for the directory options, each built by a lambda that returns a
 * new object holding fixed values. Two entries build the same request type, once with full options
 * and once with a null record.
 */
#include "messages/directory_options/DirectoryServerOptionsRequest.h"
#include "messages/directory_options/DirectoryServerOptionsResponse.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordRequest.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordResponse.h"
#include "messages/directory_options/SetDirectoryServerOptionsRequest.h"
#include "messages/directory_options/SetDirectoryServerOptionsResponse.h"

#include "MessageSamples.h"
#include "OptionRecordSamples.h"

using namespace client_server_protocol;

namespace {

using option_record_samples::directoryServerOptions;

// A request and its response share an id: 4 for setting the options, 7 for reading them and 3 for
// the password change. The set response carries an error, while the other two responses carry a
// default ResponseError, so both forms are sampled.
const MessageSamples::Family directoryOptionsSamples({
    {"SetDirectoryServerOptionsRequest",
     [] { return new SetDirectoryServerOptionsRequest(4, directoryServerOptions(), true); }},
    {"SetDirectoryServerOptionsRequestWithoutOptions",
     [] { return new SetDirectoryServerOptionsRequest(5, DirectoryServerOptions(), false); }},
    {"SetDirectoryServerOptionsResponse",
     [] { return new SetDirectoryServerOptionsResponse(4, ResponseError::commonError(QStringLiteral("No host"))); }},
    {"DirectoryServerOptionsRequest", [] { return new DirectoryServerOptionsRequest(7); }},
    {"DirectoryServerOptionsResponse",
     [] { return new DirectoryServerOptionsResponse(7, ResponseError(), directoryServerOptions()); }},
    {"ForceUserToChangeItsPasswordRequest", [] { return new ForceUserToChangeItsPasswordRequest(3, 42); }},
    {"ForceUserToChangeItsPasswordResponse",
     [] { return new ForceUserToChangeItsPasswordResponse(3, ResponseError(), 42, QStringLiteral("Tmp-Pass-1234")); }},
});

} // namespace
