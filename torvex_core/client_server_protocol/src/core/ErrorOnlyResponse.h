#pragma once

#include "core/MessageClassName.h"
#include "core/Response.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

// The base of the many responses that carry nothing but the request id and the error. A class names itself and
// its type and takes the constructors:
//
//     class SetIdleStateResponse final
//         : public ErrorOnlyResponse<SetIdleStateResponse, NetworkMessageType::SetIdleStateResponse>
//     {
//     public:
//         using ErrorOnlyResponse::ErrorOnlyResponse;
//     };
//
// Wire form: the request id (Int32) and the error (ByteArray), read in order; a failure logs "Wrong args:" with
// the list and gives the null response.
template<class Derived, NetworkMessageType::Value messageType>
class ErrorOnlyResponse : public Response
{
public:
    ErrorOnlyResponse()
        : Response(messageType)
    {
    }

    ErrorOnlyResponse(qint32 requestId, const ResponseError &error)
        : Response(messageType, requestId, error)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        ArgReader it(args);
        const qint32 requestId = it.readInt32();
        const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
        if (it.hasError()) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(requestId, error);
    }

    ArgList toArgs() const override { return headArgs(); }

    QString toString() const override { return debugStringBuilder(toStringFunctionOf(typeid(Derived))).toString(); }
};

} // namespace client_server_protocol
