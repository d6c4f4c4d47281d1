/*
 * Filters the four room lists of an intercom summary, each by its own watcher type, and builds a
 * new summary from what is left. One template does the walk for all four: a room stays when a
 * fresh watcher for that room and user reports granted.
 */
#include "IntercomPermissionsOfUser.h"

#include "IntercomListenPermissionWatcher.h"
#include "IntercomStreamVideoPermissionWatcher.h"
#include "IntercomTalkPermissionWatcher.h"
#include "IntercomWatchVideoPermissionWatcher.h"

namespace {

// Appends in list order: rooms 4, 7 and 9 with 7 refused give 4 and 9.
template <class Watcher>
QList<qint64> permittedRoomIds(Engine *engine, qint64 userId, const IntercomPeers &peers)
{
    QList<qint64> permitted;
    for (const qint64 roomId : peers.roomIds()) {
        const Watcher watcher(roomId, userId, engine, nullptr);
        if (watcher.permission().isGranted())
            permitted.append(roomId);
    }
    return permitted;
}

} // namespace

UserIntercomSummary intercomPermissionsOfUser(Engine *engine, const UserIntercomSummary &summary)
{
    if (summary.isNull())
        return UserIntercomSummary();
    const qint64 userId = summary.userId();
    // The four lists share one type, so a swapped pair would still compile. The order is audio in,
    // audio out, camera in, camera out.
    return UserIntercomSummary(
        userId, permittedRoomIds<IntercomListenPermissionWatcher>(engine, userId, summary.peersToReceiveAudioFrom()),
        permittedRoomIds<IntercomTalkPermissionWatcher>(engine, userId, summary.peersToStreamAudioTo()),
        permittedRoomIds<IntercomWatchVideoPermissionWatcher>(engine, userId, summary.peersToReceiveCameraFrom()),
        permittedRoomIds<IntercomStreamVideoPermissionWatcher>(engine, userId, summary.peersToStreamCameraTo()));
}
