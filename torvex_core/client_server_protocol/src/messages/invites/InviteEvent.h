#pragma once

#include "core/MessageClassName.h"
#include "core/NetworkMessage.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The base of the three events of an invitation: the room and the other user of it (the sender of an invitation
// received, the recipient of one accepted or declined). A class names itself and its type, gives that user's
// debug label and its accessor.
template<class Derived, NetworkMessageType::Value messageType>
class InviteEvent : public NetworkMessage
{
public:
    InviteEvent()
        : NetworkMessage(messageType, true)
    {
    }

    InviteEvent(qint64 roomId, qint64 otherUserId)
        : NetworkMessage(messageType, false)
        , m_roomId(roomId)
        , m_otherUserId(otherUserId)
    {
    }

    qint64 roomId() const { return m_roomId; }

    static Derived fromArgs(const ArgList &args)
    {
        qint64 roomId = 0;
        qint64 otherUserId = 0;
        if (!(args.getInt64(0, &roomId) && args.getInt64(1, &otherUserId))) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(roomId, otherUserId);
    }

    ArgList toArgs() const override
    {
        ArgList args;
        args.addInt64(m_roomId);
        args.addInt64(m_otherUserId);
        return args;
    }

    QString toString() const override
    {
        DebugStringBuilder builder = debugStringBuilder(toStringFunctionOf(typeid(Derived)));
        builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
        builder.addInt64(QString::fromLatin1(Derived::otherUserIdLabel), m_otherUserId);
        return builder.toString();
    }

protected:
    qint64 otherUserId() const { return m_otherUserId; }

private:
    qint64 m_roomId = 0;
    qint64 m_otherUserId = 0;
};

} // namespace client_server_protocol
