/*
 * Builds a small database for engine tests and turns its effects into text. SetUp stores users,
 * rooms and memberships, the builders make messages with values derived from the id, and the add
 * functions write through the DAOs of writer() rather than through TextMessageEngine. A test can
 * then check its outcome in two ways: as rows read from the database file after the turn is
 * finished, or as the lines an EventRecorder collected while it was alive.
 */
#include "TextMessageEngineFixture.h"

#include "SqliteCli.h"
#include "attachment_tasks/AttachmentDownloadTask.h"
#include "attachment_tasks/AttachmentUploadTask.h"
#include "dao/AttachmentDao.h"
#include "dao/AttachmentDownloadTaskDao.h"
#include "dao/AttachmentUploadTaskDao.h"
#include "dao/TextMessageDao.h"
#include "events/AttachmentDeletedEngineEvent.h"
#include "events/AttachmentUpdatedEngineEvent.h"
#include "events/LocalDataItemCreatedEngineEvent.h"
#include "events/TextMessageDeletedEngineEvent.h"
#include "events/TextMessagesCreatedEngineEvent.h"
#include "events/TextMessagesMarkedAsReadEngineEvent.h"
#include "events/TextMessagesUpdatedEngineEvent.h"
#include "text_messages/DateTimeDuration.h"

namespace {

QString idsOf(const TextMessageSet &textMessages)
{
    QStringList ids;
    for (const TextMessage &textMessage : textMessages)
        ids.append(QString::number(textMessage.textMessageId()));
    return ids.join(QLatin1Char(','));
}

// The type value picks the cast and static_cast does not check it, so each case must name the
// class that belongs to its type.
QString describe(const EngineEvent &event)
{
    switch (event.type().value()) {
    case EngineEventType::TextMessagesCreatedEngineEvent: {
        const auto &created = static_cast<const TextMessagesCreatedEngineEvent &>(event);
        // The suffix brings its own leading space: messages 5 and 6 give "created 5,6 new" or
        // "created 5,6", with nothing trailing.
        return QStringLiteral("created %1%2").arg(idsOf(created.textMessages()),
                                                  created.isNewlyCreated() ? QStringLiteral(" new") : QString());
    }
    case EngineEventType::TextMessagesUpdatedEngineEvent: {
        const auto &updated = static_cast<const TextMessagesUpdatedEngineEvent &>(event);
        return QStringLiteral("updated %1 was %2").arg(idsOf(updated.textMessages()), idsOf(updated.oldTextMessages()));
    }
    case EngineEventType::TextMessageDeletedEngineEvent:
        return QStringLiteral("message deleted %1")
            .arg(static_cast<const TextMessageDeletedEngineEvent &>(event).deletedTextMessage().textMessageId());
    case EngineEventType::AttachmentDeletedEngineEvent: {
        const auto &deleted = static_cast<const AttachmentDeletedEngineEvent &>(event);
        return QStringLiteral("attachment deleted %1 of %2").arg(deleted.attachmentId()).arg(deleted.textMessageId());
    }
    case EngineEventType::AttachmentUpdatedEngineEvent: {
        const Attachment &attachment = static_cast<const AttachmentUpdatedEngineEvent &>(event).attachment();
        return QStringLiteral("attachment updated %1 of %2 in %3")
            .arg(attachment.attachmentId())
            .arg(attachment.textMessageId())
            .arg(attachment.roomId());
    }
    case EngineEventType::LocalDataItemCreatedEngineEvent: {
        const auto &created = static_cast<const LocalDataItemCreatedEngineEvent &>(event);
        QStringList ids;
        // Only the keys of the map reach the line, so another timestamp under the same key gives
        // the same text.
        for (qint64 id : created.localDataItem().dataAsTextMessagesReadTimestamps().keys())
            ids.append(QString::number(id));
        return QStringLiteral("local item %1").arg(ids.join(QLatin1Char(',')));
    }
    case EngineEventType::TextMessagesMarkedAsReadEngineEvent:
        return QStringLiteral("marked as read by %1")
            .arg(static_cast<const TextMessagesMarkedAsReadEngineEvent &>(event).userId());
    default:
        // A type without a case above still leaves a line, so an unexpected event shows up when
        // recorded lines are compared.
        return event.toString();
    }
}

} // namespace

void TextMessageEngineFixture::SetUp()
{
    addUsers({1, 2, 3, 4});
    addRooms({10, 20, 30});
    addRelation(1, 10);
    addRelation(1, 20);
    addRelation(2, 10);
    addRelation(3, 20);
    addRelation(4, 10);
    // Commits the setup rows, so that the writes of a test fall into a later turn.
    finishTurn();
}

TextMessage TextMessageEngineFixture::message(qint64 textMessageId, qint64 userId, qint64 roomId,
                                              qint64 parentTextMessageId, const QString &text)
{
    // The last two values follow from the id: message 101 gets 1101 and 2101. A parent id of 0
    // makes a top level message.
    return TextMessage(textMessageId, userId, roomId, parentTextMessageId, TextMessageType::Regular,
                       TextMarkupType::TextPlain, text, TextMessageProperties(), 1000 + textMessageId,
                       2000 + textMessageId);
}

TextMessage TextMessageEngineFixture::meeting(qint64 textMessageId, qint64 userId, qint64 roomId,
                                              qint64 startUtcMillis)
{
    TextMessageProperties properties;
    // A start of 0 still sets a DateTimeDuration. A meeting without one needs its properties
    // replaced afterwards.
    properties.m_dateTimeDuration = DateTimeDuration(startUtcMillis, 3600000);
    return TextMessage(textMessageId, userId, roomId, 0, TextMessageType::Meeting, TextMarkupType::TextPlain,
                       QStringLiteral("meeting"), properties, 1000 + textMessageId, 2000 + textMessageId);
}

void TextMessageEngineFixture::addMessage(const TextMessage &textMessage)
{
    writer().textMessageDao()->insertTextMessage(textMessage);
}

void TextMessageEngineFixture::addAttachment(qint64 attachmentId, const TextMessage &textMessage)
{
    // Message and room ids are copied from the given message, so the two cannot disagree. The
    // message itself is not inserted here.
    writer().attachmentDao()->insertAttachment(
        Attachment(attachmentId, textMessage.textMessageId(), textMessage.roomId(),
                   AttachmentState::ReadyForDownloadFromServerToClient, QStringLiteral("file%1").arg(attachmentId), 3,
                   QByteArrayLiteral("\x01\x02"), AttachmentProperties(), 3000 + attachmentId, 4000 + attachmentId));
    // Both tasks carry the attachment's id, also in their paths: attachment 7 gets "/upload/7" and
    // "/download/7".
    writer().attachmentUploadTaskDao()->insertAttachmentUploadTask(AttachmentUploadTask(
        attachmentId, QStringLiteral("/upload/%1").arg(attachmentId), AttachmentUploadTaskState::Active));
    writer().attachmentDownloadTaskDao()->insertAttachmentDownloadTask(AttachmentDownloadTask(
        attachmentId, QStringLiteral("/download/%1").arg(attachmentId), AttachmentDownloadTaskState::Active));
}

QString TextMessageEngineFixture::storedRows(const QString &select)
{
    // The rows are read over a separate connection, which sees committed data only. A call in the
    // middle of a test therefore also ends its current turn.
    finishTurn();
    return SqliteCli(databasePath()).run(select);
}

QString TextMessageEngineFixture::allStoredRows()
{
    finishTurn();
    return SqliteCli(databasePath()).allRowsButIdCounter();
}

EventRecorder::EventRecorder(Engine *engine)
{
    // Without a context object the lambda runs directly inside the emit, so the event is turned
    // into text while its reference is still valid.
    m_connection = QObject::connect(engine, &Engine::engineEvent,
                                    [this](const EngineEvent &event) { m_lines.append(describe(event)); });
}

EventRecorder::~EventRecorder()
{
    // The lambda holds this and Qt does not tie it to the recorder's lifetime. An engine that
    // outlives the recorder would otherwise call into a destroyed object.
    QObject::disconnect(m_connection);
}
