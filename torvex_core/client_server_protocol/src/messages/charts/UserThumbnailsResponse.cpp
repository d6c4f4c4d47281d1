#include "messages/charts/UserThumbnailsResponse.h"

namespace client_server_protocol {

bool UserThumbnailsResponse::readRecord(const ArgList &args, qint64 firstItem, QMap<qint64, QByteArray> *records)
{
    qint64 userId = 0;
    QByteArray thumbnail;
    if (!(args.getInt64(firstItem, &userId) && args.getByteArray(firstItem + 1, &thumbnail)))
        return false;
    records->insert(userId, thumbnail);
    return true;
}

void UserThumbnailsResponse::appendRecords(ArgList &args, const QMap<qint64, QByteArray> &records)
{
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        args.addInt64(it.key());
        args.addByteArray(it.value());
    }
}

QString UserThumbnailsResponse::text(DebugStringBuilder head, const Response &, const QMap<qint64, QByteArray> &records)
{
    head.addInt64(QStringLiteral("m_userThumbnails.count()"), records.count());
    return head.toString();
}

} // namespace client_server_protocol
