#pragma once

#include "core/FieldsResponse.h"
#include "messages/options/OptionsSecrets.h"

namespace client_server_protocol {

// The base of the answers that carry one server-wide option record after the head. A class names itself, its
// type and its record, and gives the record's debug label:
//
//     class SmtpServerOptionsResponse final : public OptionsResponse<SmtpServerOptionsResponse,
//         NetworkMessageType::SmtpServerOptionsResponse, SmtpServerOptions>
//     {
//     public:
//         using OptionsResponse::OptionsResponse;
//         static constexpr const char *optionsLabel = "m_smtpServerOptions.toString()";
//         const SmtpServerOptions &smtpServerOptions() const { return options(); }
//     };
//
// The answers go to clients, so a response holds the record with its secrets emptied, whatever it was built
// from. Record bytes that do not read give the null record inside a valid response (the record logs why).
template<class Derived, NetworkMessageType::Value messageType, class Options>
class OptionsResponse : public FieldsResponse<Derived, messageType, Options>
{
public:
    OptionsResponse() = default;

    OptionsResponse(qint32 requestId, const ResponseError &error, const Options &options)
        : FieldsResponse<Derived, messageType, Options>(requestId, error, optionsWithoutSecrets(options))
    {
    }

    // The record follows the request id and the error.
    static constexpr FieldsForm<1> form = optionsForm<Options>(Derived::optionsLabel, 2);

protected:
    const Options &options() const { return this->template field<0>(); }
};

} // namespace client_server_protocol
