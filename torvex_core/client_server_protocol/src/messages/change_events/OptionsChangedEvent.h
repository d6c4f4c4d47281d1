#pragma once

#include "core/MessageClassName.h"
#include "core/NetworkMessage.h"
#include "core/WrongArgsLog.h"
#include "messages/options/OptionsSecrets.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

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
class OptionsChangedEvent : public NetworkMessage
{
public:
    OptionsChangedEvent()
        : NetworkMessage(messageType, true)
    {
    }

    explicit OptionsChangedEvent(const Options &options)
        : NetworkMessage(messageType, false)
        , m_options(optionsWithoutSecrets(options))
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        ArgReader it(args);
        const QByteArray optionsBytes = it.readByteArray();
        if (it.hasError()) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived)))
                .log(args, optionsHaveSecrets<Options> ? QList<int>{0} : QList<int>());
            return Derived();
        }
        return Derived(Options::fromByteArray(optionsBytes));
    }

    ArgList toArgs() const override
    {
        ArgList args;
        args.addByteArray(m_options.toByteArray());
        return args;
    }

    QString toString() const override
    {
        DebugStringBuilder builder = debugStringBuilder(toStringFunctionOf(typeid(Derived)));
        builder.add(QString::fromLatin1(Derived::optionsLabel), m_options.toString());
        return builder.toString();
    }

protected:
    const Options &options() const { return m_options; }

private:
    Options m_options;
};

} // namespace client_server_protocol
