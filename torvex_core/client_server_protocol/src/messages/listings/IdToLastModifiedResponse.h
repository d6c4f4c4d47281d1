#pragma once

#include "core/MessageClassName.h"
#include "core/Response.h"
#include "core/WrongArgsLog.h"
#include "messages/listings/IdToLastModifiedBytes.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "sync/EntityIdRange.h"
#include "sync/EntityIdToLastModifiedMap.h"

namespace client_server_protocol {

// The base of the two responses that give the last-modified times of one room's text messages or attachments
// within the requested id range. They write no error item: the request id, the room id, the range's two ids and
// the raw id-to-id map; in memory they hold NoError. A class names itself and its type and gives the debug
// labels of the range and the map:
//
//     class AttachmentIdToLastModifiedResponse final
//         : public IdToLastModifiedResponse<AttachmentIdToLastModifiedResponse,
//                                           NetworkMessageType::AttachmentIdToLastModifiedResponse>
//     {
//     public:
//         using IdToLastModifiedResponse::IdToLastModifiedResponse;
//         static constexpr const char *rangeLabel = "m_requestedAttachmentIdRange.toString()";
//         static constexpr const char *mapLabel = "m_attachmentIdToLastModifiedMap.toString()";
//     };
//
// The range travels as its two ids alone: a null range goes out as 0 and 0, and every range read is not null,
// whatever its ids. Map bytes that do not decode refuse the list like a missing item.
template<class Derived, NetworkMessageType::Value messageType>
class IdToLastModifiedResponse : public Response
{
public:
    IdToLastModifiedResponse()
        : Response(messageType)
    {
    }

    IdToLastModifiedResponse(qint32 requestId, qint64 roomId, const EntityIdRange &requestedIdRange,
                             const EntityIdToLastModifiedMap &idToLastModifiedMap)
        : Response(messageType, requestId, ResponseError())
        , m_roomId(roomId)
        , m_requestedIdRange(requestedIdRange)
        , m_idToLastModifiedMap(idToLastModifiedMap)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        qint32 requestId = 0;
        qint64 roomId = 0;
        qint64 firstId = 0;
        qint64 lastId = 0;
        QByteArray mapBytes;
        EntityIdToLastModifiedMap idToLastModifiedMap;
        if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getInt64(2, &firstId)
              && args.getInt64(3, &lastId) && args.getByteArray(4, &mapBytes)
              && IdToLastModifiedBytes::fromByteArray(mapBytes, &idToLastModifiedMap))) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(requestId, roomId, EntityIdRange(firstId, lastId), idToLastModifiedMap);
    }

    ArgList toArgs() const override
    {
        ArgList args;
        args.addInt32(requestId());
        args.addInt64(m_roomId);
        args.addInt64(m_requestedIdRange.firstEntityId());
        args.addInt64(m_requestedIdRange.lastEntityId());
        args.addByteArray(IdToLastModifiedBytes::toByteArray(m_idToLastModifiedMap));
        return args;
    }

    QString toString() const override
    {
        DebugStringBuilder builder = debugStringBuilder(toStringFunctionOf(typeid(Derived)));
        builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
        builder.add(QString::fromLatin1(Derived::rangeLabel), m_requestedIdRange.toString());
        builder.add(QString::fromLatin1(Derived::mapLabel), m_idToLastModifiedMap.toString());
        return builder.toString();
    }

    qint64 roomId() const { return m_roomId; }

protected:
    const EntityIdRange &requestedIdRange() const { return m_requestedIdRange; }
    const EntityIdToLastModifiedMap &idToLastModifiedMap() const { return m_idToLastModifiedMap; }

private:
    qint64 m_roomId = 0;
    EntityIdRange m_requestedIdRange;
    EntityIdToLastModifiedMap m_idToLastModifiedMap;
};

} // namespace client_server_protocol
