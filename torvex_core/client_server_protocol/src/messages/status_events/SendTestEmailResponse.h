#pragma once

#include "core/FieldsReply.h"

namespace client_server_protocol {

// The outcome of a test mail: an empty error text when the mail went out, else the mail client's failure text. A
// failed mail is an ordinary answer, so the error item is never written and always reads as NoError.
class SendTestEmailResponse final
    : public FieldsReply<SendTestEmailResponse, NetworkMessageType::SendTestEmailResponse, QString>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<1> form{.labels = {"m_errorText"}};

    const QString &errorText() const { return field<0>(); }
};

} // namespace client_server_protocol
