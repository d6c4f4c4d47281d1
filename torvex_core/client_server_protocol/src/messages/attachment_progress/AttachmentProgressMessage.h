#pragma once

#include "core/MessageClassName.h"
#include "core/NetworkMessage.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The base of the messages that tell how many bytes of an attachment's file are done (received, or hashed).
// A class names itself and its type and takes the constructors:
//
//     class AttachmentUploadProgressEvent final
//         : public AttachmentProgressMessage<AttachmentUploadProgressEvent,
//                                            NetworkMessageType::AttachmentUploadProgressEvent>
//     {
//     public:
//         using AttachmentProgressMessage::AttachmentProgressMessage;
//     };
//
// Wire form: the attachment id (Int64) and the number of bytes done (Int64), no head; a list without them logs
// "Wrong args:" and gives the null message.
template<class Derived, NetworkMessageType::Value messageType>
class AttachmentProgressMessage : public NetworkMessage
{
public:
    AttachmentProgressMessage()
        : NetworkMessage(messageType, true)
    {
    }

    AttachmentProgressMessage(qint64 attachmentId, qint64 numberOfBytesDone)
        : NetworkMessage(messageType, false)
        , m_attachmentId(attachmentId)
        , m_numberOfBytesDone(numberOfBytesDone)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        qint64 attachmentId = 0;
        qint64 numberOfBytesDone = 0;
        if (!(args.getInt64(0, &attachmentId) && args.getInt64(1, &numberOfBytesDone))) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(attachmentId, numberOfBytesDone);
    }

    ArgList toArgs() const override
    {
        ArgList args;
        args.addInt64(m_attachmentId);
        args.addInt64(m_numberOfBytesDone);
        return args;
    }

    QString toString() const override
    {
        DebugStringBuilder builder = debugStringBuilder(toStringFunctionOf(typeid(Derived)));
        builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
        builder.addInt64(QStringLiteral("m_numberOfBytesDone"), m_numberOfBytesDone);
        return builder.toString();
    }

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 numberOfBytesDone() const { return m_numberOfBytesDone; }

private:
    qint64 m_attachmentId = 0;
    qint64 m_numberOfBytesDone = 0;
};

} // namespace client_server_protocol
