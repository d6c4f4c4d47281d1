/*
 * Defines the list of event kinds once and expands it twice: here into an enum, and in the source
 * file into the table of names. Both expansions keep the list's order, so a kind's number is also
 * its index in that table. An event class names its enumerator as the argument of
 * TypedEngineEvent, EngineEvent stores it as an EngineEventType, and receivers read it back
 * through type(). An entry inserted in the middle would shift the number of each one after it.
 */
#pragma once

#include <QString>

// Every kind of engine event, in the order of its number; append only. Each name is also its class's name.
#define TORVEX_ENGINE_EVENT_TYPES(X)                                                                                 \
    X(UserCreatedEngineEvent)                                                                                        \
    X(UserUpdatedEngineEvent)                                                                                        \
    X(UserDeletedEngineEvent)                                                                                        \
    X(UserPictureCreatedEngineEvent)                                                                                 \
    X(UserPictureChangedEngineEvent)                                                                                 \
    X(UserPictureDeletedEngineEvent)                                                                                 \
    X(RoomCreatedEngineEvent)                                                                                        \
    X(RoomUpdatedEngineEvent)                                                                                        \
    X(RoomDeletedEngineEvent)                                                                                        \
    X(ChatHistoryClearedEngineEvent)                                                                                 \
    X(UserToRoomRelationCreatedEngineEvent)                                                                          \
    X(UserToRoomRelationUpdatedEngineEvent)                                                                          \
    X(UserToRoomRelationDeletedEngineEvent)                                                                          \
    X(TextMessagesCreatedEngineEvent)                                                                                \
    X(TextMessagesUpdatedEngineEvent)                                                                                \
    X(TextMessageDeletedEngineEvent)                                                                                 \
    X(AttachmentCreatedEngineEvent)                                                                                  \
    X(AttachmentUpdatedEngineEvent)                                                                                  \
    X(AttachmentDeletedEngineEvent)                                                                                  \
    X(AttachmentUploadTaskCreatedEngineEvent)                                                                        \
    X(AttachmentUploadTaskUpdatedEngineEvent)                                                                        \
    X(AttachmentUploadTaskDeletedEngineEvent)                                                                        \
    X(AttachmentDownloadTaskCreatedEngineEvent)                                                                      \
    X(AttachmentDownloadTaskUpdatedEngineEvent)                                                                      \
    X(AttachmentDownloadTaskDeletedEngineEvent)                                                                      \
    X(LocalDataItemCreatedEngineEvent)                                                                               \
    X(LocalDataItemUpdatedEngineEvent)                                                                               \
    X(LocalDataItemDeletedEngineEvent)                                                                               \
    X(ServerPropertyChangedEngineEvent)                                                                              \
    X(TextMessagesMarkedAsReadEngineEvent)

// The kind of an engine event. Built from any int without a check: only a programming error makes one outside
// the list, and its name then says so.
class EngineEventType
{
public:
// Turns one list entry into an enumerator and a comma; the comma left after the last entry is
// legal in an enum. The macro is undefined right after its use, so it does not reach the files
// that include this header.
#define TORVEX_ENGINE_EVENT_TYPE_ENUMERATOR(name) name,
    // No entry sets a value, so the numbers start at 0 and rise by one: UserCreatedEngineEvent is
    // 0, RoomCreatedEngineEvent 6 and TextMessagesMarkedAsReadEngineEvent 29. The names are scoped
    // to this class, so they do not clash with the event classes of the same names.
    enum Value : int { TORVEX_ENGINE_EVENT_TYPES(TORVEX_ENGINE_EVENT_TYPE_ENUMERATOR) };
#undef TORVEX_ENGINE_EVENT_TYPE_ENUMERATOR

    // Not explicit, so an enumerator converts by itself where an EngineEventType is expected;
    // TypedEngineEvent relies on this when it passes kType to EngineEvent.
    constexpr EngineEventType(int value)
        : m_value(value)
    {
    }

    // The class has no conversion to an integer, so a switch over the enumerators goes through
    // this.
    constexpr int value() const { return m_value; }
    // Outside the list: one Critical line "Unexpected m_value:" and the number as text.
    QString name() const;

    // Compares m_value. An enumerator on the other side converts first, so type() ==
    // EngineEventType::RoomCreatedEngineEvent works.
    constexpr bool operator==(const EngineEventType &other) const = default;

private:
    // An int rather than a Value, so that a number outside the list is kept as it is and name()
    // can still print it.
    int m_value;
};
