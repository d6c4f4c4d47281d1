/*
 * Declares the password change request, whose form settings keep both passwords out of its text
 * and refusal reports.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Changes a user's password; the current one proves that the sender may.
class SetUserPasswordRequest final
    : public FieldsRequest<SetUserPasswordRequest, NetworkMessageType::SetUserPasswordRequest, qint64, QString, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    // The two index lists count differently: secretItems counts list items with the request id at
    // 0, sizeFields counts the values alone. The current password is thus item 2 but field 1.
    static constexpr FieldsForm<3> form{.labels = {"m_userId", "m_currentPassword.length()", "m_newPassword.length()"},
                                        .secretItems = {2, 3},
                                        .sizeFields = {1, 2}};

    qint64 userId() const { return field<0>(); }
    const QString &currentPassword() const { return field<1>(); }
    const QString &newPassword() const { return field<2>(); }
};

} // namespace client_server_protocol
