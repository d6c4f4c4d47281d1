/*
 * Works through the files with one AddAttachmentTask at a time, the finished signal of each
 * starting the next. A failure to start the first file is returned by start(); later failures go
 * out through finish().
 */
#include "impl/AddAttachmentsTask.h"

#include "impl/AddAttachmentTask.h"

namespace http_request_processor_impl {

AddAttachmentsTask::AddAttachmentsTask(qint64 roomId, qint64 textMessageId, const QList<UploadedFile> &files,
                                       JsonRequestHandler *owner)
    : JsonRequestHandlerTask(owner)
    , m_roomId(roomId)
    , m_textMessageId(textMessageId)
    , m_files(files)
{
}

JsonResponse AddAttachmentsTask::start()
{
    const JsonResponse started = startNext(m_files.at(m_index));
    if (!started.isOk())
        deleteLater();
    return started;
}

JsonResponse AddAttachmentsTask::startNext(const UploadedFile &file)
{
    auto *const task = new AddAttachmentTask(m_roomId, m_textMessageId, file, owner());
    // Connected before start(), so that even an end reached inside that call is heard.
    connect(task, &JsonRequestHandlerTask::finished, this, &AddAttachmentsTask::onAttachmentTaskFinished);
    return task->start();
}

void AddAttachmentsTask::onAttachmentTaskFinished(const JsonResponse &result)
{
    if (!result.isOk()) {
        finish(result);
        return;
    }
    // With two files the index goes from 0 to 1, then to 2, which ends the chain.
    ++m_index;
    if (m_index >= m_files.size()) {
        finish(JsonResponse());
        return;
    }
    const JsonResponse started = startNext(m_files.at(m_index));
    if (!started.isOk())
        finish(started);
}

} // namespace http_request_processor_impl
