#pragma once

#include "core/FieldsRequest.h"
#include "settings/ServerSslOptions.h"

namespace client_server_protocol {

// Replaces the TLS certificate options; the private-key password inside replaces the held one only when
// changePrivateKeyPassword is set. A record that does not parse would reach the handler as the null record and
// replace the stored options with defaults, so it makes the request wrong; the record's secrets are masked in
// the log line.
class SetServerSslOptionsRequest final
    : public FieldsRequest<SetServerSslOptionsRequest, NetworkMessageType::SetServerSslOptionsRequest,
                           ServerSslOptions, bool>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_serverSslOptions.toString()", "m_changePrivateKeyPassword"},
                                        .printsRequestId = true,
                                        .secretItems = {1},
                                        .printsNullFlag = false,
                                        .mustDecodeFields = {0},
                                        .decodesLast = true};

    const ServerSslOptions &serverSslOptions() const { return field<0>(); }
    bool changePrivateKeyPassword() const { return field<1>(); }
};

} // namespace client_server_protocol
