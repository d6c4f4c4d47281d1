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

constexpr EnumerationTable kResponseErrorCodeTable(kResponseErrorCodeEntries,
                                                   {.fallback = ResponseErrorCode::CommonError});

} // namespace

ResponseErrorCode ResponseErrorCode::fromInt(int value)
{
    return ResponseErrorCode(qint8(kResponseErrorCodeTable.fromInt(value)));
}

QString ResponseErrorCode::name() const
{
    return kResponseErrorCodeTable.name(m_value);
}

} // namespace client_server_protocol
