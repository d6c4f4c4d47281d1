/*
 * Maps one intercom summary to five consecutive items and back. The writer's order, the reader's
 * offsets and the constructor's argument order all have to agree, because four of the items share
 * one type and a swap would go unnoticed.
 */
#include "messages/presence/IntercomSummaryItems.h"

#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

void IntercomSummaryItems::append(ArgList &args, const UserIntercomSummary &summary)
{
    args.addInt64(summary.userId());
    args.addInt64Vector(summary.peersToReceiveAudioFrom().roomIds());
    args.addInt64Vector(summary.peersToStreamAudioTo().roomIds());
    args.addInt64Vector(summary.peersToReceiveCameraFrom().roomIds());
    args.addInt64Vector(summary.peersToStreamCameraTo().roomIds());
}

bool IntercomSummaryItems::read(const ArgList &args, qint64 firstIndex, UserIntercomSummary *target)
{
    // Everything is read into locals first, so the target is assigned only after all five items
    // have proved readable.
    qint64 userId = 0;
    QList<qint64> receiveAudio;
    QList<qint64> streamAudio;
    QList<qint64> receiveCamera;
    QList<qint64> streamCamera;
    // With firstIndex 6, the id is item 6 and the four lists are items 7 to 10.
    if (!(args.getInt64(firstIndex, &userId) && args.getInt64Vector(firstIndex + 1, &receiveAudio)
          && args.getInt64Vector(firstIndex + 2, &streamAudio) && args.getInt64Vector(firstIndex + 3, &receiveCamera)
          && args.getInt64Vector(firstIndex + 4, &streamCamera)))
        return false;
    *target = UserIntercomSummary(userId, receiveAudio, streamAudio, receiveCamera, streamCamera);
    return true;
}

} // namespace client_server_protocol_impl
