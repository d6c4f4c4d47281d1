#pragma once

#include "core/FieldsRequest.h"

#include <QByteArray>

namespace client_server_protocol {

// Ends one session, named by the id hash that the session descriptions carry (and printed in hexadecimal as
// they print it); an empty hash is accepted.
class DeleteUserSessionRequest final
    : public FieldsRequest<DeleteUserSessionRequest, NetworkMessageType::DeleteUserSessionRequest, QByteArray>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{
        .labels = {"userSessionIdHash"}, .printsRequestId = true, .hexFields = {0}, .logsReaderError = true};

    const QByteArray &userSessionIdHash() const { return field<0>(); }
};

} // namespace client_server_protocol
