#pragma once

#include "core/FieldsReply.h"

namespace client_server_protocol {

// A renewed Web API access token (raw bytes; empty when the token could not be renewed). It writes no error item.
// The token is a secret: texts and log lines show only its length.
class RenewWebApiAccessTokenResponse final
    : public FieldsReply<RenewWebApiAccessTokenResponse, NetworkMessageType::RenewWebApiAccessTokenResponse, QByteArray>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<1> form{.labels = {"m_webApiAccessToken.size()"},
                                        .secretItems = {1},
                                        .printsError = true};

    const QByteArray &webApiAccessToken() const { return field<0>(); }
};

} // namespace client_server_protocol
