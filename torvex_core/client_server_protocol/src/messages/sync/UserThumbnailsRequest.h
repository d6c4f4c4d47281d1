#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for the picture thumbnails of a list of users. Prints the number of users and no request id.
class UserThumbnailsRequest final
    : public FieldsRequest<UserThumbnailsRequest, NetworkMessageType::UserThumbnailsRequest, QList<qint64>>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_userIds.size()"}, .sizeFields = {0}};

    const QList<qint64> &userIds() const { return field<0>(); }
};

} // namespace client_server_protocol
