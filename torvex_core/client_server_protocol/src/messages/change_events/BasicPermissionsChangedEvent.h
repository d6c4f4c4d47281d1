#pragma once

#include "core/MessageClassName.h"
#include "core/NetworkMessage.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The base of the events that carry a new basic permission set (GlobalPermissions or RoomPermissions) as their
// one item. A class names itself, its type and its set, and gives the set's debug label:
//
//     class BasicGlobalPermissionsChangedEvent final
//         : public BasicPermissionsChangedEvent<BasicGlobalPermissionsChangedEvent,
//               NetworkMessageType::BasicGlobalPermissionsChangedEvent, GlobalPermissions>
//     {
//     public:
//         using BasicPermissionsChangedEvent::BasicPermissionsChangedEvent;
//         static constexpr const char *permissionsLabel = "m_basicGlobalPermissions.toString()";
//     };
//
// Set bytes that are no permission map refuse the list like a missing item.
template<class Derived, NetworkMessageType::Value messageType, class Permissions>
class BasicPermissionsChangedEvent : public NetworkMessage
{
public:
    BasicPermissionsChangedEvent()
        : NetworkMessage(messageType, true)
    {
    }

    explicit BasicPermissionsChangedEvent(const Permissions &permissions)
        : NetworkMessage(messageType, false)
        , m_permissions(permissions)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        QByteArray permissionBytes;
        Permissions permissions;
        if (!(args.getByteArray(0, &permissionBytes) && Permissions::fromByteArray(permissionBytes, &permissions))) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(permissions);
    }

    ArgList toArgs() const override
    {
        ArgList args;
        args.addByteArray(m_permissions.toByteArray());
        return args;
    }

    // No null flag in this text: a null event prints its set (all Inherited) like any other.
    QString toString() const override
    {
        DebugStringBuilder builder(
            StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(toStringFunctionOf(typeid(Derived)))));
        builder.add(QString::fromLatin1(Derived::permissionsLabel), m_permissions.toString());
        return builder.toString();
    }

protected:
    const Permissions &permissions() const { return m_permissions; }

private:
    Permissions m_permissions;
};

} // namespace client_server_protocol
