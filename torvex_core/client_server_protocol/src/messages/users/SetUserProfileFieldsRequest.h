#pragma once

#include "core/FieldsRequest.h"
#include "users/UserProperties.h"

namespace client_server_protocol {

// Replaces a user's personal fields. Damaged field bytes would read as an empty profile and wipe the user's
// fields, so bytes that are no map make the request wrong instead.
class SetUserProfileFieldsRequest final
    : public FieldsRequest<SetUserProfileFieldsRequest, NetworkMessageType::SetUserProfileFieldsRequest, qint64,
                           UserProperties>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_userId", "m_userProfileFields.toString()"},
                                        .mapBytesFields = {1}};

    qint64 userId() const { return field<0>(); }
    const UserProperties &userProfileFields() const { return field<1>(); }
};

} // namespace client_server_protocol
