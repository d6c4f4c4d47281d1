/*
 * Builds the debug line of a checksum response from its type name, request id, error and map
 * entries.
 */
#include "messages/listings/SummaryChecksumsText.h"

#include "core/Response.h"

#include <QStringList>

namespace client_server_protocol {

QString SummaryChecksumsText::build(const Response &response, const IdValueList<QByteArray> &roomIdToChecksumMap)
{
    const QString prefix = response.type().name() + QLatin1Char('[');
    // Handled first, so a null message prints no request id, error or map.
    if (response.isNull())
        return prefix + QStringLiteral("Null]");
    QStringList entries;
    entries.reserve(roomIdToChecksumMap.size());
    // Room 2 with the checksum bytes 0A FF becomes "2:0aff"; an empty map prints as
    // "m_roomIdToChecksumMap{}".
    for (const auto &[roomId, checksum] : roomIdToChecksumMap)
        entries.append(QString::number(roomId) + QLatin1Char(':') + QString::fromLatin1(checksum.toHex()));
    return prefix + QStringLiteral("m_requestId=") + QString::number(response.requestId())
        + QStringLiteral(", m_error=") + response.error().toString() + QStringLiteral(", m_roomIdToChecksumMap{")
        + entries.join(QStringLiteral(", ")) + QStringLiteral("}]");
}

} // namespace client_server_protocol
