#pragma once

#include "core/MessageClassName.h"
#include "core/Request.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "sync/EntityIdRange.h"

namespace client_server_protocol {

// The base of the two requests for the last-modified times of one room's text messages or attachments within an
// id range: the request id, the room id and the range's two ids, each read from its own index. A class names
// itself and its type and gives the range's debug label:
//
//     class AttachmentIdToLastModifiedRequest final
//         : public IdToLastModifiedRequest<AttachmentIdToLastModifiedRequest,
//                                          NetworkMessageType::AttachmentIdToLastModifiedRequest>
//     {
//     public:
//         using IdToLastModifiedRequest::IdToLastModifiedRequest;
//         static constexpr const char *rangeLabel = "m_attachmentIdRange.toString()";
//         const EntityIdRange &attachmentIdRange() const { return idRange(); }
//     };
//
// The range read is never null, whatever its two ids.
template<class Derived, NetworkMessageType::Value messageType>
class IdToLastModifiedRequest : public Request
{
public:
    IdToLastModifiedRequest()
        : Request(messageType)
    {
    }

    IdToLastModifiedRequest(qint32 requestId, qint64 roomId, const EntityIdRange &idRange)
        : Request(messageType, requestId)
        , m_roomId(roomId)
        , m_idRange(idRange)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        qint32 requestId = 0;
        qint64 roomId = 0;
        qint64 firstId = 0;
        qint64 lastId = 0;
        if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getInt64(2, &firstId)
              && args.getInt64(3, &lastId))) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(requestId, roomId, EntityIdRange(firstId, lastId));
    }

    ArgList toArgs() const override
    {
        ArgList args = headArgs();
        args.addInt64(m_roomId);
        args.addInt64(m_idRange.firstEntityId());
        args.addInt64(m_idRange.lastEntityId());
        return args;
    }

    QString toString() const override
    {
        DebugStringBuilder builder = debugStringBuilder(toStringFunctionOf(typeid(Derived)));
        builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
        builder.add(QString::fromLatin1(Derived::rangeLabel), m_idRange.toString());
        return builder.toString();
    }

    qint64 roomId() const { return m_roomId; }

protected:
    const EntityIdRange &idRange() const { return m_idRange; }

private:
    qint64 m_roomId = 0;
    EntityIdRange m_idRange;
};

} // namespace client_server_protocol
