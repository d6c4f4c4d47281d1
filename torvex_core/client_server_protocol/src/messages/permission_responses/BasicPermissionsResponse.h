#pragma once

#include "core/MessageClassName.h"
#include "core/Response.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The base of the responses that return one basic permission set (GlobalPermissions or RoomPermissions). They
// write no error item: the request id, then the set's bytes; in memory they hold NoError. A class names itself,
// its type and its set, and gives the set's debug label:
//
//     class BasicGlobalPermissionsResponse final : public BasicPermissionsResponse<BasicGlobalPermissionsResponse,
//         NetworkMessageType::BasicGlobalPermissionsResponse, GlobalPermissions>
//     {
//     public:
//         using BasicPermissionsResponse::BasicPermissionsResponse;
//         static constexpr const char *permissionsLabel = "m_basicGlobalPermissions.toString()";
//     };
//
// Set bytes that are no permission map refuse the list like a missing item.
template<class Derived, NetworkMessageType::Value messageType, class Permissions>
class BasicPermissionsResponse : public Response
{
public:
    BasicPermissionsResponse()
        : Response(messageType)
    {
    }

    BasicPermissionsResponse(qint32 requestId, const Permissions &permissions)
        : Response(messageType, requestId, ResponseError())
        , m_permissions(permissions)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        qint32 requestId = 0;
        QByteArray permissionBytes;
        Permissions permissions;
        if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &permissionBytes)
              && Permissions::fromByteArray(permissionBytes, &permissions))) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(requestId, permissions);
    }

    ArgList toArgs() const override
    {
        ArgList args;
        args.addInt32(requestId());
        args.addByteArray(m_permissions.toByteArray());
        return args;
    }

    QString toString() const override
    {
        DebugStringBuilder builder = debugStringBuilder(toStringFunctionOf(typeid(Derived)));
        builder.add(QString::fromLatin1(Derived::permissionsLabel), m_permissions.toString());
        return builder.toString();
    }

protected:
    const Permissions &permissions() const { return m_permissions; }

private:
    Permissions m_permissions;
};

} // namespace client_server_protocol
