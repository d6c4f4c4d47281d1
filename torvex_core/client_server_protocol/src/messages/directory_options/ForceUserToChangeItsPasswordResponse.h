#pragma once

#include "core/FieldsResponse.h"

namespace client_server_protocol {

// The temporary password that the server generated and stored for the account. It travels in plain text to the
// administrator who asked; texts and log lines show only its length.
class ForceUserToChangeItsPasswordResponse final
    : public FieldsResponse<ForceUserToChangeItsPasswordResponse,
                            NetworkMessageType::ForceUserToChangeItsPasswordResponse, qint64, QString>
{
public:
    using FieldsResponse::FieldsResponse;

    static constexpr FieldsForm<2> form{.labels = {"m_userId", "m_newTemporaryPassword.length()"},
                                        .secretItems = {3},
                                        .sizeFields = {1}};

    qint64 userId() const { return field<0>(); }
    const QString &newTemporaryPassword() const { return field<1>(); }
};

} // namespace client_server_protocol
