/*
 * Turns one engine event into the JSON texts for the stream's users. The constructor sorts the
 * event's messages by room and reads the users of each room once; textFor then finds the rooms a
 * user shares with the event and builds a text only for a choice of rooms not met before. The
 * messages are not copied, so the event must outlive the object.
 */
#include "websockets/JsonEventTexts.h"

#include "UserEngine.h"
#include "events/TextMessagesCreatedEngineEvent.h"
#include "websockets/JsonEvent.h"

namespace http_request_processor_impl {

JsonEventTexts::JsonEventTexts(const EngineEvent &event, UserEngine *userEngine)
{
    // Whether the messages are newly created or come back from elsewhere makes no difference to a reader.
    if (event.type() != EngineEventType::TextMessagesCreatedEngineEvent)
        return;
    m_textMessages = &static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages();
    m_roomIndexOfMessage.reserve(m_textMessages->size());
    for (const TextMessage &textMessage : *m_textMessages) {
        qsizetype index = m_roomIds.indexOf(textMessage.roomId());
        if (index < 0) {
            index = m_roomIds.size();
            m_roomIds.append(textMessage.roomId());
            const QList<qint64> userIds = userEngine->userIdsByRoomId(textMessage.roomId());
            m_userIdsOfRooms.append(QSet<qint64>(userIds.begin(), userIds.end()));
        }
        // Messages in rooms 5, 9 and 5 give m_roomIds {5, 9} and the indexes 0, 1, 0.
        m_roomIndexOfMessage.append(index);
    }
}

QString JsonEventTexts::textFor(qint64 userId)
{
    QByteArray roomChoice(m_roomIds.size(), '\0');
    bool anyRoom = false;
    for (qsizetype index = 0; index < m_roomIds.size(); ++index) {
        if (m_userIdsOfRooms.at(index).contains(userId)) {
            roomChoice[index] = 1;
            anyRoom = true;
        }
    }
    if (!anyRoom)
        return QString();
    // With rooms {5, 9}, users of both rooms have the key 1,1 and share one text, while a user of
    // room 9 alone has the key 0,1.
    auto text = m_texts.find(roomChoice);
    if (text == m_texts.end())
        text = m_texts.insert(roomChoice, buildText(roomChoice));
    return *text;
}

QString JsonEventTexts::buildText(const QByteArray &roomChoice) const
{
    QList<const TextMessage *> kept;
    for (qsizetype index = 0; index < m_textMessages->size(); ++index) {
        if (roomChoice.at(m_roomIndexOfMessage.at(index)))
            kept.append(&m_textMessages->at(index));
    }
    return JsonEvent::textMessagesCreated(kept).toJsonText();
}

} // namespace http_request_processor_impl
