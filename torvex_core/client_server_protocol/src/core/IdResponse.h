#pragma once

#include "core/MessageClassName.h"
#include "core/Response.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

// How an IdResponse class names and reads its id; each class declares one as `static constexpr form`.
struct IdResponseForm
{
    // The debug text's name of the id.
    const char *label;
    // The id of the null message and of an error reply.
    qint64 nullId = -1;
    // A list without the id, or with another item in its place, still reads, with the null id.
    bool idIsOptional = false;
};

// The base of the answers that carry one id (Int64) after the head: the created or changed entity. A class names
// itself and its type, declares its form and gives the id its name:
//
//     class CreatePublicRoomResponse final
//         : public IdResponse<CreatePublicRoomResponse, NetworkMessageType::CreatePublicRoomResponse>
//     {
//     public:
//         using IdResponse::IdResponse;
//         static constexpr IdResponseForm form{"m_createdRoomId"};
//         qint64 createdRoomId() const { return id(); }
//     };
//
// A list whose head (or required id) does not read logs "Wrong args:" with the list and gives the null response.
template<class Derived, NetworkMessageType::Value messageType>
class IdResponse : public Response
{
public:
    IdResponse()
        : Response(messageType)
        , m_id(Derived::form.nullId)
    {
    }

    // An error reply, with the null id.
    IdResponse(qint32 requestId, const ResponseError &error)
        : IdResponse(requestId, error, Derived::form.nullId)
    {
    }

    // A success reply, with NoError.
    IdResponse(qint32 requestId, qint64 id)
        : IdResponse(requestId, ResponseError(), id)
    {
    }

    IdResponse(qint32 requestId, const ResponseError &error, qint64 id)
        : Response(messageType, requestId, error)
        , m_id(id)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        ArgReader it(args);
        const qint32 requestId = it.readInt32();
        const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
        const bool headRead = !it.hasError();
        const qint64 id = it.readInt64();
        const bool idRead = !it.hasError();
        if (!headRead || (!idRead && !Derived::form.idIsOptional)) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(requestId, error, idRead ? id : Derived::form.nullId);
    }

    ArgList toArgs() const override
    {
        ArgList args = headArgs();
        args.addInt64(m_id);
        return args;
    }

    QString toString() const override
    {
        DebugStringBuilder builder = debugStringBuilder(toStringFunctionOf(typeid(Derived)));
        builder.addInt64(QString::fromLatin1(Derived::form.label), m_id);
        return builder.toString();
    }

protected:
    qint64 id() const { return m_id; }

private:
    qint64 m_id;
};

} // namespace client_server_protocol
