/*
 * Keeps the codes and their names in one table, which fromInt and name share.
 */
#include "core/ResponseErrorCode.h"

#include "prime/EnumerationTable.h"

namespace client_server_protocol {

namespace {

constexpr EnumerationEntry kResponseErrorCodeEntries[] = {
    {ResponseErrorCode::NoError, "NoError"},
    {ResponseErrorCode::CommonError, "CommonError"},
    {ResponseErrorCode::ClientError, "ClientError"},
    {ResponseErrorCode::ServerError, "ServerError"},
};

// A number outside 0 to 3, say 7, falls back to CommonError, so an unknown outcome is not mistaken
// for success.
constexpr EnumerationTable kResponseErrorCodeTable(kResponseErrorCodeEntries,
                                                   {.fallback = ResponseErrorCode::CommonError});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(ResponseErrorCode, kResponseErrorCodeTable)

} // namespace client_server_protocol
