/*
 * Computes room names on demand and keeps them current from engine events. roomDisplayName fills
 * the cache one room and viewer at a time, and onEngineEvent sends each relevant change to
 * refreshRoom, which recomputes only names already kept and so does nothing for rooms nobody asked
 * about. Both paths build names with computeName, so a kept name and a fresh one follow the same
 * rules. The cache is the only state that changes after construction, and signals go out only once
 * a room's entries are up to date.
 */
#include "RoomsDisplayNamesWatcher.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "events/RoomDeletedEngineEvent.h"
#include "events/RoomUpdatedEngineEvent.h"
#include "events/UserToRoomRelationCreatedEngineEvent.h"
#include "events/UserToRoomRelationDeletedEngineEvent.h"
#include "events/UserUpdatedEngineEvent.h"
#include "rooms/Room.h"
#include "sets/UserSet.h"

#include <QDebug>

#include <optional>

RoomsDisplayNamesWatcher *RoomsDisplayNamesWatcher::instance(Engine *engine)
{
    // The object name marks the shared watcher among the engine's children, so no separate
    // registry is needed and the watcher is destroyed together with its engine.
    static const QString objectName = QStringLiteral("RoomsDisplayNamesWatcher::instance");
    for (QObject *child : engine->children()) {
        auto *watcher = qobject_cast<RoomsDisplayNamesWatcher *>(child);
        if (watcher && watcher->objectName() == objectName)
            return watcher;
    }
    auto *watcher = new RoomsDisplayNamesWatcher(engine);
    // Connected here and not in the constructor: a watcher made any other way would get no events
    // and its names would go stale.
    connect(engine, &Engine::engineEvent, watcher, &RoomsDisplayNamesWatcher::onEngineEvent);
    watcher->setObjectName(objectName);
    return watcher;
}

RoomsDisplayNamesWatcher::RoomsDisplayNamesWatcher(Engine *engine)
    : QObject(engine)
    , m_engine(engine)
{
}

// Answers from the cache if it can. A miss reads the room, and its members where the name depends
// on them, then keeps the result for this viewer alone.
QString RoomsDisplayNamesWatcher::roomDisplayName(qint64 roomId, qint64 myUserId)
{
    const auto cachedRoom = m_nameCache.constFind(roomId);
    if (cachedRoom != m_nameCache.cend()) {
        const auto cachedName = cachedRoom->constFind(myUserId);
        if (cachedName != cachedRoom->cend())
            return *cachedName;
    }
    const Room room = m_engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        // Not kept: the cache holds only rooms that exist, whatever ids callers bring.
        QMessageLogger().critical() << roomNotFoundErrorText(roomId);
        return QString::number(roomId);
    }
    // A named public room is shown by its own name, so the member query is skipped.
    const UserSet members = isNamedPublicRoom(room) ? UserSet() : m_engine->userEngine()->selectUsersByRoomId(roomId);
    const QString name = computeName(room, members, myUserId);
    m_nameCache[roomId].insert(myUserId, name);
    return name;
}

bool RoomsDisplayNamesWatcher::isNamedPublicRoom(const Room &room)
{
    // Trimming serves only the test: a name of blanks counts as no name, while computeName returns
    // a real name with its outer blanks intact.
    return room.roomType() == RoomType::Public && !room.roomName().trimmed().isEmpty();
}

// With members Ann (1) and Bob (2), a private room is "Bob" to viewer 1 and "Ann" to viewer 2,
// while a public room without a name is "Ann, Bob" to both.
QString RoomsDisplayNamesWatcher::computeName(const Room &room, const UserSet &members, qint64 myUserId)
{
    if (isNamedPublicRoom(room))
        return room.roomName();
    const bool isPrivate = room.roomType() == RoomType::Private;
    QString name;
    for (const User &member : members) {
        if (isPrivate && member.userId() == myUserId)
            continue;
        if (!name.isEmpty())
            name += QStringLiteral(", ");
        name += member.displayName();
    }
    // A private room whose only member is the viewer, or a room without members, leaves the name
    // empty; the room id then stands in, so room 7 is shown as "7".
    return name.isEmpty() ? QString::number(room.roomId()) : name;
}

void RoomsDisplayNamesWatcher::refreshRoom(qint64 roomId)
{
    // This iterator is used until the end of the loop below, so nothing in between may insert into
    // or remove from m_nameCache.
    const auto cachedRoom = m_nameCache.find(roomId);
    if (cachedRoom == m_nameCache.end())
        return;
    const Room room = m_engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        m_nameCache.erase(cachedRoom);
        return;
    }
    // Both are filled on first need: if no current member has a kept name, no users are loaded and
    // no name is computed.
    std::optional<UserSet> members;
    std::optional<QString> nameForEveryone;
    const bool isPrivate = room.roomType() == RoomType::Private;
    // Changes are gathered and announced after the loop, because a receiver that asks for another
    // room's name inserts into m_nameCache and could invalidate cachedRoom.
    QList<qint64> changedViewers;
    for (qint64 member : m_engine->userToRoomRelationEngine()->userIdsByRoomId(roomId)) {
        const auto cachedName = cachedRoom->find(member);
        if (cachedName == cachedRoom->end())
            continue;
        if (!members && !isNamedPublicRoom(room))
            members = m_engine->userEngine()->selectUsersByRoomId(roomId);
        QString name;
        if (isPrivate) {
            // Dereferencing is sound here: a private room is never a named public one, so the
            // members were loaded just above.
            name = computeName(room, *members, member);
        } else {
            // Outside private rooms computeName ignores the viewer, so the first member's result
            // serves all the others.
            if (!nameForEveryone)
                nameForEveryone = computeName(room, members.value_or(UserSet()), member);
            name = *nameForEveryone;
        }
        if (name == *cachedName)
            continue;
        *cachedName = name;
        // Prepending reverses the order of the member loop: changes found for 2, 5 and 9 are
        // announced as 9, 5, 2.
        changedViewers.prepend(member);
    }
    // Receivers may ask for names again, so the cache is complete before the first signal.
    for (qint64 viewer : changedViewers)
        emit roomDisplayNameChanged(roomId, viewer);
}

void RoomsDisplayNamesWatcher::onEngineEvent(const EngineEvent &engineEvent)
{
    // The type value decides the static_cast in each case, so a case must cast to the event class
    // its label names.
    switch (engineEvent.type().value()) {
    case EngineEventType::UserUpdatedEngineEvent: {
        const auto &event = static_cast<const UserUpdatedEngineEvent &>(engineEvent);
        // Names are built from display names only.
        if (event.user().displayName() == event.oldUser().displayName())
            return;
        for (qint64 roomId : m_engine->userToRoomRelationEngine()->roomIdsByUserId(event.user().userId()))
            refreshRoom(roomId);
        return;
    }
    case EngineEventType::RoomUpdatedEngineEvent:
        refreshRoom(static_cast<const RoomUpdatedEngineEvent &>(engineEvent).roomId());
        return;
    case EngineEventType::RoomDeletedEngineEvent:
        // The names are dropped without a signal, since there is no room left to show.
        m_nameCache.remove(static_cast<const RoomDeletedEngineEvent &>(engineEvent).roomId());
        return;
    case EngineEventType::UserToRoomRelationCreatedEngineEvent:
        refreshRoom(static_cast<const UserToRoomRelationCreatedEngineEvent &>(engineEvent).roomId());
        return;
    case EngineEventType::UserToRoomRelationDeletedEngineEvent: {
        const auto &event = static_cast<const UserToRoomRelationDeletedEngineEvent &>(engineEvent);
        // A former member's name for the room would never be refreshed again.
        const auto cachedRoom = m_nameCache.find(event.roomId());
        // Removal comes before the refresh, which visits only current members and would pass over
        // this entry. The room's inner hash may be left empty, which does no harm.
        if (cachedRoom != m_nameCache.end())
            cachedRoom->remove(event.userId());
        refreshRoom(event.roomId());
        return;
    }
    default:
        return;
    }
}
