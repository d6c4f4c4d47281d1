#pragma once

#include "core/MessageClassName.h"
#include "core/Request.h"
#include "core/WrongArgsLog.h"
#include "messages/options/OptionsSecrets.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

// The base of the requests that replace one server-wide option record, carried as the one item after the
// request id. A class names itself, its type and its record, and gives the record's debug label:
//
//     class SetSmtpServerOptionsRequest final : public SetOptionsRequest<SetSmtpServerOptionsRequest,
//         NetworkMessageType::SetSmtpServerOptionsRequest, SmtpServerOptions>
//     {
//     public:
//         using SetOptionsRequest::SetOptionsRequest;
//         static constexpr const char *optionsLabel = "m_smtpServerOptions.toString()";
//         const SmtpServerOptions &smtpServerOptions() const { return options(); }
//     };
//
// A record that does not parse would reach the handler as the null record and replace the stored options with
// defaults, so it makes the request wrong, as a missing item does; a parsed record is never null.
template<class Derived, NetworkMessageType::Value messageType, class Options>
class SetOptionsRequest : public Request
{
public:
    SetOptionsRequest()
        : Request(messageType)
    {
    }

    SetOptionsRequest(qint32 requestId, const Options &options)
        : Request(messageType, requestId)
        , m_options(options)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        ArgReader it(args);
        const qint32 requestId = it.readInt32();
        const QByteArray optionsBytes = it.readByteArray();
        const Options options = it.hasError() ? Options() : Options::fromByteArray(optionsBytes);
        if (options.isNull()) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived)))
                .log(args, optionsHaveSecrets<Options> ? QList<int>{optionsItem} : QList<int>());
            return Derived();
        }
        return Derived(requestId, options);
    }

    ArgList toArgs() const override
    {
        ArgList args = headArgs();
        args.addByteArray(m_options.toByteArray());
        return args;
    }

    QString toString() const override
    {
        // No null mark: a null request lists its fields as well.
        DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
            QString::fromLatin1(toStringFunctionOf(typeid(Derived)))));
        builder.addInt(QStringLiteral("requestId()"), requestId());
        builder.add(QString::fromLatin1(Derived::optionsLabel), m_options.toString());
        return builder.toString();
    }

protected:
    const Options &options() const { return m_options; }

private:
    static constexpr int optionsItem = 1;

    Options m_options;
};

} // namespace client_server_protocol
