/*
 * Reads, writes and prints the thumbnail records, each a user id followed by the picture bytes.
 */
#include "messages/charts/UserThumbnailsResponse.h"

namespace client_server_protocol {

bool UserThumbnailsResponse::readRecord(const ArgList &args, qint64 firstItem, IdValueList<QByteArray> *records)
{
    qint64 userId = 0;
    QByteArray thumbnail;
    // With firstItem 4 the id is item 4 and the picture item 5. Nothing is inserted unless both
    // are read.
    if (!(args.getInt64(firstItem, &userId) && args.getByteArray(firstItem + 1, &thumbnail)))
        return false;
    records->insert(userId, thumbnail);
    return true;
}

void UserThumbnailsResponse::appendRecords(ArgList &args, const IdValueList<QByteArray> &records)
{
    for (const auto &[userId, thumbnail] : records) {
        args.addInt64(userId);
        args.addByteArray(thumbnail);
    }
}

QString UserThumbnailsResponse::text(DebugStringBuilder head, const Response &, const IdValueList<QByteArray> &records)
{
    // Prints the number of records and leaves the picture bytes out.
    head.addInt64(QStringLiteral("m_userThumbnails.count()"), records.size());
    return head.toString();
}

} // namespace client_server_protocol
