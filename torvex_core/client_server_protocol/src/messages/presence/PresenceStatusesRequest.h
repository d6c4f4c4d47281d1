#pragma once

#include "core/FieldsRequest.h"

#include <QList>

namespace client_server_protocol {

// Asks for the presence of users; an empty id list asks about everyone. The ids are optional on the wire.
class PresenceStatusesRequest final
    : public FieldsRequest<PresenceStatusesRequest, NetworkMessageType::PresenceStatusesRequest, QList<qint64>>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{
        .labels = {"m_userIds"}, .printsRequestId = true, .lastFieldOptional = true, .logsReaderError = true};

    const QList<qint64> &userIds() const { return field<0>(); }
};

} // namespace client_server_protocol
