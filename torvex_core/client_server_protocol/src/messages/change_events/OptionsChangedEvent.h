#pragma once

#include "core/FieldsEvent.h"
#include "messages/options/OptionsSecrets.h"

namespace client_server_protocol {

// The base of the events that carry a new server-wide option record as their one item. A class names itself,
// its type and its record, and gives the record's debug label:
//
//     class SmtpServerOptionsChangedEvent final : public OptionsChangedEvent<SmtpServerOptionsChangedEvent,
//         NetworkMessageType::SmtpServerOptionsChangedEvent, SmtpServerOptions>
//     {
//     public:
//         using OptionsChangedEvent::OptionsChangedEvent;
//         static constexpr const char *optionsLabel = "m_smtpServerOptions.toString()";
//     };
//
// The events go to clients, so an event holds the record with its secrets emptied (passwords, private key),
// whatever it was built or read from. Record bytes that do not read give the null record inside a valid event.
template<class Derived, NetworkMessageType::Value messageType, class Options>
class OptionsChangedEvent : public FieldsEvent<Derived, messageType, Options>
{
public:
    OptionsChangedEvent() = default;

    explicit OptionsChangedEvent(const Options &options)
        : FieldsEvent<Derived, messageType, Options>(optionsWithoutSecrets(options))
    {
    }

    static constexpr FieldsForm<1> form = optionsForm<Options>(Derived::optionsLabel, 0);

protected:
    const Options &options() const { return this->template field<0>(); }
};

} // namespace client_server_protocol
