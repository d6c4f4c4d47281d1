#pragma once

#include "events/EngineEvent.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtGlobal>

class Engine;
class Room;
class UserSet;

// The names under which rooms are shown, per room and viewer: a named public room's own name, else its
// members' names (without the viewer in a private room). Names are computed when first asked for, kept, and
// recomputed as users, rooms and memberships change; every kept name that changes is announced.
class RoomsDisplayNamesWatcher : public QObject
{
    Q_OBJECT

public:
    // The engine's one watcher, made on first use as the engine's child.
    static RoomsDisplayNamesWatcher *instance(Engine *engine);

    // A room that does not exist is named by its id, and that name is not kept.
    QString roomDisplayName(qint64 roomId, qint64 myUserId);

signals:
    void roomDisplayNameChanged(qint64 roomId, qint64 myUserId);

private slots:
    void onEngineEvent(const EngineEvent &engineEvent);

private:
    explicit RoomsDisplayNamesWatcher(Engine *engine);

    static QString computeName(const Room &room, const UserSet &members, qint64 myUserId);
    // Whether the name is the same for every viewer: then it is computed once per refresh.
    static bool isNamedPublicRoom(const Room &room);
    // Recomputes the kept names of the room's members and announces those that changed, in descending viewer
    // id; viewers who are no longer members keep their names.
    void refreshRoom(qint64 roomId);

    Engine *m_engine;
    // Room id to viewer id to the name; a kept name is never empty.
    QHash<qint64, QHash<qint64, QString>> m_nameCache;
};
