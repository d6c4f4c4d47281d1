#pragma once

#include "core/MessageClassName.h"
#include "core/Response.h"
#include "core/WrongArgsLog.h"
#include "impl/NetworkMessageUtil.h"
#include "messages/listings/SummaryChecksumsText.h"
#include "serialization/ArgList.h"
#include "values/IdValueList.h"

#include <QByteArray>
#include <QMap>

namespace client_server_protocol {

// The base of the two responses that give, per room of the requester, the summary checksum of its text messages
// or attachments. They write no error item: the request id, then the id-to-bytes map; in memory they hold
// NoError. A class names itself and its type:
//
//     class AttachmentSummaryChecksumsResponse final
//         : public RoomChecksumsResponse<AttachmentSummaryChecksumsResponse,
//                                        NetworkMessageType::AttachmentSummaryChecksumsResponse>
//     {
//     public:
//         using RoomChecksumsResponse::RoomChecksumsResponse;
//     };
//
// Map bytes that do not decode refuse the list like a missing item.
template<class Derived, NetworkMessageType::Value messageType>
class RoomChecksumsResponse : public Response
{
public:
    RoomChecksumsResponse()
        : Response(messageType)
    {
    }

    RoomChecksumsResponse(qint32 requestId, const IdValueList<QByteArray> &roomIdToChecksumMap)
        : Response(messageType, requestId, ResponseError())
        , m_roomIdToChecksumMap(roomIdToChecksumMap)
    {
    }

    static Derived fromArgs(const ArgList &args)
    {
        qint32 requestId = 0;
        QByteArray mapBytes;
        QMap<qint64, QByteArray> roomIdToChecksumMap;
        if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &mapBytes)
              && client_server_protocol_impl::NetworkMessageUtil::fromByteArray(mapBytes, &roomIdToChecksumMap))) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(requestId, roomIdToChecksumMap);
    }

    ArgList toArgs() const override
    {
        ArgList args;
        args.addInt32(requestId());
        args.addByteArray(client_server_protocol_impl::NetworkMessageUtil::toByteArray(m_roomIdToChecksumMap));
        return args;
    }

    QString toString() const override { return SummaryChecksumsText::build(*this, m_roomIdToChecksumMap); }

    QMap<qint64, QByteArray> roomIdToChecksumMap() const { return m_roomIdToChecksumMap.toMap(); }

private:
    IdValueList<QByteArray> m_roomIdToChecksumMap;
};

} // namespace client_server_protocol
