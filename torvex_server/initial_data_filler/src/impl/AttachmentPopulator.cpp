/*
 * Attaches files to randomly drawn text messages until the configured count is reached. The
 * constructor takes a snapshot of the message ids, so rooms and messages must exist before it
 * runs. After the checks in startAndDeleteLaterWhenDone, createNextAttachment makes a few
 * attachments and schedules itself again until m_count reaches the total or too many passes in a
 * row yield nothing. Both endings go through finish, so done is emitted even after giving up and
 * the next step can follow.
 */
#include "impl/AttachmentPopulator.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "impl/RandomDraws.h"
#include "impl/TestDataFillerContext.h"
#include "misc/FileUtil.h"
#include "misc/Percentage.h"
#include "server/TorvexServer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QTimer>

#include <cmath>

namespace initial_data_filler_impl {

namespace {

constexpr int MaxPassesWithoutAttachment = 100;

} // namespace

AttachmentPopulator::AttachmentPopulator(TestDataFillerContext *context)
    : Populator(context)
    , m_files(context->config().m_attachmentsDirs)
{
    Engine *engine = context->engine();
    for (const qint64 roomId : engine->roomEngine()->selectAllRooms().roomIds()) {
        // A room without messages keeps its empty list, so a draw may land on it and yield -1.
        m_textMessageIdsByRoom.append(
            engine->textMessageEngine()->textMessageIdToLastModifiedMap(roomId).entityIds().values());
        m_hasTextMessages = m_hasTextMessages || !m_textMessageIdsByRoom.last().isEmpty();
    }
}

void AttachmentPopulator::startAndDeleteLaterWhenDone()
{
    if (m_isStarted) {
        qCritical() << "Already started";
        return;
    }
    m_isStarted = true;
    // With a total of 0 the checks are skipped, and the first pass finishes at once without a
    // Warning.
    if (m_context->config().m_totalNumberOfAttachments > 0) {
        // Checked before the messages, since without rooms there are none either and the Warning
        // should name the real cause.
        if (m_textMessageIdsByRoom.isEmpty())
            return giveUp("no rooms");
        if (!m_hasTextMessages)
            return giveUp("no text messages");
        if (m_files.isEmpty())
            return giveUp("no files in the attachment folders");
    }
    createNextAttachment();
}

void AttachmentPopulator::createNextAttachment()
{
    const qint64 total = m_context->config().m_totalNumberOfAttachments;
    // Returning here matters: finish has queued the deletion, so no further pass may be scheduled.
    if (m_count >= total) {
        finish();
        return;
    }
    const qint64 countBefore = m_count;
    const qint64 textMessageId = randomTextMessageId();
    // Values 10 to 20 give two, 21 to 54 three and 55 to 99 four, so four is the most frequent.
    if (textMessageId != -1) {
        // floor(ln v) for v from 10 to 99: two, three or four attachments.
        const int attachments = int(std::log(double(randomInRange(m_context->random(), 10, 99))));
        // The total is checked before each file, so the last pass may make fewer. A failed file is
        // not retried: next() has already moved on, and m_count stays as it was.
        for (int i = 0; i < attachments && m_count < total; ++i)
            createAttachment(textMessageId, m_files.next());
    }
    // A pass that drew an empty room counts like one whose files all failed; a single success
    // resets the run to 0.
    m_passesWithoutAttachment = m_count == countBefore ? m_passesWithoutAttachment + 1 : 0;
    if (m_passesWithoutAttachment >= MaxPassesWithoutAttachment)
        return giveUp("no attachment could be made in 100 passes in a row");
    // With this as the context object, a pending pass is dropped if the populator is destroyed
    // first.
    QTimer::singleShot(0, this, &AttachmentPopulator::createNextAttachment);
}

qint64 AttachmentPopulator::randomTextMessageId()
{
    QRandomGenerator *random = m_context->random();
    if (m_textMessageIdsByRoom.isEmpty())
        return -1;
    // The room is drawn first, then the message, so each room is equally likely however many
    // messages it holds.
    const QList<qint64> &ids = m_textMessageIdsByRoom[randomIndex(random, m_textMessageIdsByRoom.size())];
    return ids.isEmpty() ? -1 : ids[randomIndex(random, ids.size())];
}

bool AttachmentPopulator::createAttachment(qint64 textMessageId, const QFileInfo &file)
{
    QByteArray bytes;
    if (!FileUtil::readAll(file.absoluteFilePath(), &bytes)) {
        qCritical() << "Cannot read file:" << file.absoluteFilePath();
        return false;
    }
    // Size, checksum and stored file all come from the same bytes in memory, so they agree even if
    // the source file changes meanwhile.
    const QByteArray checksum = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    AttachmentEngine *attachmentEngine = m_context->engine()->attachmentEngine();
    // The record comes first because its id is needed to store the file.
    const Attachment created = attachmentEngine->createAttachmentForTextMessage(textMessageId, file.fileName(),
                                                                               bytes.size());
    if (created.isNull())
        return false;
    // Ready for download only once its file is there.
    AttachmentFileStorage *storage = AttachmentFileStorage::instance(m_context->server());
    if (!storage || !storage->writeFile(created.attachmentId(), bytes)) {
        qCritical() << "Cannot write the file of attachment" << created.attachmentId();
        // An attachment without its file would never become ready for download.
        attachmentEngine->deleteAttachment(created.attachmentId());
        return false;
    }
    // Everything but the state, the checksum and the final time is carried over from the created
    // record.
    attachmentEngine->updateAttachment(Attachment(created.attachmentId(), created.textMessageId(), created.roomId(),
                                                  AttachmentState::ReadyForDownloadFromServerToClient,
                                                  created.fileName(), created.fileSize(), checksum,
                                                  created.properties(), created.createdUtcMillis(),
                                                  QDateTime::currentMSecsSinceEpoch()));
    ++m_count;
    if (m_count % 100 == 0) {
        qDebug() << m_count << "attachments created;"
                 << formatPercentage(m_count, m_context->config().m_totalNumberOfAttachments);
    }
    return true;
}

void AttachmentPopulator::giveUp(const char *reason)
{
    qWarning().noquote() << "Test attachments not all made:" << reason;
    finish();
}

} // namespace initial_data_filler_impl
