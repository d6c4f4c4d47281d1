#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

class EngineEvent;
class TextMessageSet;
class UserEngine;

namespace http_request_processor_impl {

// The texts that one engine event sends to the stream's connections, worked out once for all of them: the
// related users of each room of the event's messages are read once, and each distinct choice of rooms gets one
// text. Only new text messages make texts; the object lives for one emission of the event.
class JsonEventTexts
{
public:
    JsonEventTexts(const EngineEvent &event, UserEngine *userEngine);

    // Nothing for anyone.
    bool isEmpty() const { return m_roomIds.isEmpty(); }
    // The event of the messages in rooms the user is related to, ascending by id; null when there is none.
    QString textFor(qint64 userId);

private:
    QString buildText(const QByteArray &roomChoice) const;

    const TextMessageSet *m_textMessages = nullptr;
    // The rooms in order of first appearance, their related users, and each message's room as an index.
    QList<qint64> m_roomIds;
    QList<QSet<qint64>> m_userIdsOfRooms;
    QList<qsizetype> m_roomIndexOfMessage;
    // Keyed by one byte per room: 1 when the room's messages are kept.
    QHash<QByteArray, QString> m_texts;
};

} // namespace http_request_processor_impl
