#pragma once

#include "core/MessageClassName.h"
#include "core/Request.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

// The base of the requests that carry nothing but their request id. A class names itself and its type and takes
// the constructors:
//
//     class LogoutRequest final : public IdOnlyRequest<LogoutRequest, NetworkMessageType::LogoutRequest>
//     {
//     public:
//         using IdOnlyRequest::IdOnlyRequest;
//     };
//
// Wire form: the request id (Int32); a list without it logs "Wrong args:" and gives the null request.
template<class Derived, NetworkMessageType::Value messageType>
class IdOnlyRequest : public Request
{
public:
    IdOnlyRequest()
        : Request(messageType)
    {
    }

    explicit IdOnlyRequest(qint32 requestId)
        : Request(messageType, requestId)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        ArgReader it(args);
        const qint32 requestId = it.readInt32();
        if (it.hasError()) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(requestId);
    }

    ArgList toArgs() const override { return headArgs(); }

    QString toString() const override { return debugStringBuilder(toStringFunctionOf(typeid(Derived))).toString(); }
};

} // namespace client_server_protocol
