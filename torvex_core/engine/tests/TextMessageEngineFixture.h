#pragma once

#include "EngineFixture.h"
#include "TextMessageEngine.h"
#include "attachments/Attachment.h"
#include "text_messages/TextMessage.h"

#include <QString>
#include <QStringList>

// Users 1 to 4; rooms 10, 20 and the empty room 30; user 1 in rooms 10 and 20, users 2 and 4 in room 10,
// user 3 in room 20. Messages and attachments are added by each test.
class TextMessageEngineFixture : public EngineFixture
{
protected:
    void SetUp() override;

    TextMessageEngine *textMessages() { return engine().textMessageEngine(); }

    static TextMessage message(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentTextMessageId = 0,
                               const QString &text = QStringLiteral("text"));
    static TextMessage meeting(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 startUtcMillis);
    // Stored through the storage, in this turn.
    void addMessage(const TextMessage &textMessage);
    // An attachment of the message, in its room, with an upload and a download task.
    void addAttachment(qint64 attachmentId, const TextMessage &textMessage);
    // Commits the turn and asks the sqlite3 program.
    QString storedRows(const QString &select);
    QString allStoredRows();
};

// Every event in delivery order, each as a short line naming the ids it carries.
class EventRecorder
{
public:
    explicit EventRecorder(Engine *engine);
    ~EventRecorder();
    EventRecorder(const EventRecorder &) = delete;
    EventRecorder &operator=(const EventRecorder &) = delete;

    const QStringList &lines() const { return m_lines; }
    QString joined() const { return m_lines.join(QLatin1Char('\n')); }

private:
    QMetaObject::Connection m_connection;
    QStringList m_lines;
};
