/*
 * Declares the rename request as a user id and a name held by position in its base class.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Gives a user account a new name.
class SetUserNameRequest final
    : public FieldsRequest<SetUserNameRequest, NetworkMessageType::SetUserNameRequest, qint64, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    // Labels follow the order of the template's value types, as do the accessor indexes.
    static constexpr FieldsForm<2> form{.labels = {"m_userId", "m_userName"}};

    qint64 userId() const { return field<0>(); }
    const QString &userName() const { return field<1>(); }
};

} // namespace client_server_protocol
