#pragma once

#include "core/MessageClassName.h"
#include "core/Response.h"
#include "core/WrongArgsLog.h"
#include "messages/options/OptionsSecrets.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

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
class OptionsResponse : public Response
{
public:
    OptionsResponse()
        : Response(messageType)
    {
    }

    OptionsResponse(qint32 requestId, const ResponseError &error, const Options &options)
        : Response(messageType, requestId, error)
        , m_options(optionsWithoutSecrets(options))
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        ArgReader it(args);
        const qint32 requestId = it.readInt32();
        const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
        const QByteArray optionsBytes = it.readByteArray();
        if (it.hasError()) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived)))
                .log(args, optionsHaveSecrets<Options> ? QList<int>{optionsItem} : QList<int>());
            return Derived();
        }
        return Derived(requestId, error, Options::fromByteArray(optionsBytes));
    }

    ArgList toArgs() const override
    {
        ArgList args = headArgs();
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
    static constexpr int optionsItem = 2;

    Options m_options;
};

} // namespace client_server_protocol
