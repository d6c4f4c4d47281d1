/*
 * Posts one upload to several rooms in sequence. process() checks the room ids and the upload;
 * each round then stages file copies, starts a CreateTextMessageTask and, when that succeeds,
 * moves m_roomIndex on to the next room. The rounds are chained by callbacks: m_upload keeps the
 * text and bodies for all rooms, while m_roomFiles belongs to the current room alone. Once there
 * is a context, every ending goes through answer(), which writes once and schedules the handler's
 * deletion.
 */
#include "impl/ShareFilesJsonRequestHandler.h"

#include "AttachmentFileStorage.h"
#include "HttpRequest.h"
#include "impl/CreateTextMessageTask.h"
#include "server/TorvexServer.h"

#include <QSet>
#include <QUrl>
#include <QUrlQuery>

namespace http_request_processor_impl {

void ShareFilesJsonRequestHandler::process()
{
    HttpRequestContext *const context = this->context();
    if (!context) {
        deleteLater();
        return;
    }
    m_roomIds = roomIds();
    if (m_roomIds.isEmpty()) {
        answer(JsonResponse::badRequest(QStringLiteral("Room ID required")));
        return;
    }
    JsonResponse refusal;
    m_upload = ShareFilesRequestData::parse(*context->request(), &refusal);
    if (m_upload.isNull) {
        answer(refusal);
        return;
    }
    startRoomTask();
}

QList<qint64> ShareFilesJsonRequestHandler::roomIds() const
{
    const HttpRequestContext *const context = this->context();
    if (!context)
        return {};
    const QUrlQuery query(QUrl(context->request()->url(), QUrl::TolerantMode));
    QStringList values = query.allQueryItemValues(QStringLiteral("roomId"), QUrl::FullyDecoded);
    // "rid" counts only when no "roomId" is present at all: "roomId=x&rid=5" yields no room,
    // because the unreadable "roomId" still rules out the fallback.
    if (values.isEmpty())
        values = query.allQueryItemValues(QStringLiteral("rid"), QUrl::FullyDecoded);
    // A room named again would get the message and its files once more.
    QList<qint64> ids;
    // The set finds repeats while the list keeps the order of the query: 7, 3, 7 becomes 7, 3.
    QSet<qint64> named;
    for (const QString &value : values) {
        bool ok = false;
        const qint64 id = value.toLongLong(&ok);
        if (ok && !named.contains(id)) {
            named.insert(id);
            ids.append(id);
        }
    }
    return ids;
}

void ShareFilesJsonRequestHandler::startRoomTask()
{
    AttachmentFileStorage *const storage = fileStorage();
    if (!storage) {
        answer(JsonResponse::internalServerError(QStringLiteral("Attachment data read error")));
        return;
    }
    // The room's copies are in place before its message is made: no one sees a message whose files still come.
    QList<QSharedPointer<QFile>> sources;
    // The sources keep the order of m_upload.files, since onFilesStaged() pairs paths and files by
    // index.
    for (const UploadedFile &file : std::as_const(m_upload.files))
        sources.append(qSharedPointerObjectCast<QFile>(file.body));
    storage->stageFiles(sources, this, [this](const QStringList &stagedPaths) { onFilesStaged(stagedPaths); });
}

void ShareFilesJsonRequestHandler::onFilesStaged(const QStringList &stagedPaths)
{
    if (stagedPaths.size() != m_upload.files.size()) {
        answer(JsonResponse::internalServerError(QStringLiteral("Attachment data read error")));
        return;
    }
    // Each round starts from the untouched upload, so no staged path of the previous room is
    // carried over.
    m_roomFiles = m_upload.files;
    for (qsizetype i = 0; i < m_roomFiles.size(); ++i)
        m_roomFiles[i].stagedPath = stagedPaths.at(i);
    auto *const task = new CreateTextMessageTask(m_roomIds.at(m_roomIndex), m_upload.text, m_roomFiles, this);
    // Connected before start(), so that a task finishing during the call is still heard.
    connect(task, &JsonRequestHandlerTask::finished, this, &ShareFilesJsonRequestHandler::onTaskFinished);
    const JsonResponse started = task->start();
    if (!started.isOk())
        answer(started);
}

void ShareFilesJsonRequestHandler::onTaskFinished(const JsonResponse &result)
{
    // This must precede the next round, which overwrites m_roomFiles and with it the paths of this
    // room's copies.
    discardUnplacedFiles();
    // With three rooms, indexes 0 and 1 go on and index 2 answers. A failure ends the sequence,
    // and messages already made in earlier rooms are not taken back here.
    if (result.isOk() && m_roomIndex + 1 < m_roomIds.size()) {
        ++m_roomIndex;
        startRoomTask();
        return;
    }
    answer(result);
}

void ShareFilesJsonRequestHandler::answer(const JsonResponse &result)
{
    // A task may report a failure both from start() and by its signal; only the first result is
    // written.
    if (std::exchange(m_answered, true))
        return;
    discardUnplacedFiles();
    write(result);
    deleteLater();
}

void ShareFilesJsonRequestHandler::discardUnplacedFiles()
{
    AttachmentFileStorage *const storage = fileStorage();
    for (const UploadedFile &file : std::as_const(m_roomFiles)) {
        if (storage)
            storage->discardStagedFile(file.stagedPath);
    }
    m_roomFiles.clear();
}

AttachmentFileStorage *ShareFilesJsonRequestHandler::fileStorage() const
{
    TorvexServer *const server = this->server();
    return server ? AttachmentFileStorage::instance(server) : nullptr;
}

} // namespace http_request_processor_impl
