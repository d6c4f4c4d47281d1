#pragma once

#include "core/RecordRunReply.h"
#include "values/IdValueList.h"

#include <QByteArray>
#include <QMap>

namespace client_server_protocol {

// The users' thumbnail pictures by user id. No error item travels: the error is always NoError.
class UserThumbnailsResponse final
    : public RecordRunReply<UserThumbnailsResponse, NetworkMessageType::UserThumbnailsResponse,
                            IdValueList<QByteArray>>
{
public:
    using RecordRunReply::RecordRunReply;
    // A count, then the user id and the picture of each; a count of 0 or less gives an empty map, fewer pairs
    // than the count make the list wrong.
    static constexpr RecordRunForm form{.itemsPerRecord = 2, .isCounted = true};
    QMap<qint64, QByteArray> userThumbnails() const { return records().toMap(); }

    // Hand-written: the layout of a record.
    static bool readRecord(const ArgList &args, qint64 firstItem, IdValueList<QByteArray> *records);
    static void appendRecords(ArgList &args, const IdValueList<QByteArray> &records);
    static QString text(DebugStringBuilder head, const Response &message, const IdValueList<QByteArray> &records);
};

} // namespace client_server_protocol
