#pragma once

#include "core/MessageClassName.h"
#include "core/Request.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The base of the three requests of an invitation: the request id, the room, and the other user of it (the
// recipient of an invitation sent, the sender of one accepted or declined). A class names itself and its type,
// gives that user's debug label and its accessor:
//
//     class SendInviteRequest final : public InviteRequest<SendInviteRequest, NetworkMessageType::SendInviteRequest>
//     {
//     public:
//         using InviteRequest::InviteRequest;
//         static constexpr const char *otherUserIdLabel = "m_recipientUserId";
//         qint64 recipientUserId() const { return otherUserId(); }
//     };
template<class Derived, NetworkMessageType::Value messageType>
class InviteRequest : public Request
{
public:
    InviteRequest()
        : Request(messageType)
    {
    }

    InviteRequest(qint32 requestId, qint64 roomId, qint64 otherUserId)
        : Request(messageType, requestId)
        , m_roomId(roomId)
        , m_otherUserId(otherUserId)
    {
    }

    qint64 roomId() const { return m_roomId; }

    static Derived fromArgs(const ArgList &args)
    {
        qint32 requestId = 0;
        qint64 roomId = 0;
        qint64 otherUserId = 0;
        if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getInt64(2, &otherUserId))) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(requestId, roomId, otherUserId);
    }

    ArgList toArgs() const override
    {
        ArgList args = headArgs();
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
