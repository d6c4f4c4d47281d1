#pragma once

#include "core/RecordRunReply.h"

#include <QByteArray>
#include <QMap>

namespace client_server_protocol {

// The users' thumbnail pictures by user id. No error item travels: the error is always NoError.
class UserThumbnailsResponse final
    : public RecordRunReply<UserThumbnailsResponse, NetworkMessageType::UserThumbnailsResponse,
                            QMap<qint64, QByteArray>>
{
public:
    using RecordRunReply::RecordRunReply;
    // A count, then the user id and the picture of each; a count of 0 or less gives an empty map, fewer pairs
    // than the count make the list wrong.
    static constexpr RecordRunForm form{.itemsPerRecord = 2, .isCounted = true};
    const QMap<qint64, QByteArray> &userThumbnails() const { return records(); }

    // Hand-written: the layout of a record.
    static bool readRecord(const ArgList &args, qint64 firstItem, QMap<qint64, QByteArray> *records);
    static void appendRecords(ArgList &args, const QMap<qint64, QByteArray> &records);
    static QString text(DebugStringBuilder head, const Response &message, const QMap<qint64, QByteArray> &records);
};

} // namespace client_server_protocol
