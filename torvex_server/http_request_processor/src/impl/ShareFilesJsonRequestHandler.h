#pragma once

#include "impl/JsonRequestHandler.h"
#include "impl/ShareFilesRequestData.h"

#include <QList>
#include <QStringList>

class AttachmentFileStorage;

namespace http_request_processor_impl {

// POST share-files: one message with the uploaded files in every room of the query, room after room, each
// room's message made once its copies of the files are in the store; the upload is checked whole first, so that
// a refused one creates nothing. Answers once, after the last room or at the first failure.
class ShareFilesJsonRequestHandler : public JsonRequestHandler
{
public:
    void process() override;

    // The "roomId" values of the query, else its "rid" values; those that are no number are dropped.
    QList<qint64> roomIds() const;

private:
    void startRoomTask();
    void onFilesStaged(const QStringList &stagedPaths);
    // The staged copies of the room that did not move into an attachment's place are removed.
    void discardUnplacedFiles();
    AttachmentFileStorage *fileStorage() const;
    void onTaskFinished(const JsonResponse &result);
    void answer(const JsonResponse &result);

    QList<qint64> m_roomIds;
    ShareFilesRequestData m_upload;
    // The files of the room at hand, with their staged copies.
    QList<UploadedFile> m_roomFiles;
    qint64 m_roomIndex = 0;
    bool m_answered = false;
};

} // namespace http_request_processor_impl
