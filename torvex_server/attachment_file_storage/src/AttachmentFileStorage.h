#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

#include "messages/attachment_chunks/AppendAttachmentChunkError.h"

// The bytes of attached files and their thumbnails, on disk under the owner's attachments directory.
// Main thread only.
class AttachmentFileStorage : public QObject
{
    Q_OBJECT

public:
    explicit AttachmentFileStorage(QObject *parent);

    // The owner's store, created on first use. The owner must also be an AttachmentFileStorageOwner;
    // null (with a Critical line) when it is not.
    static AttachmentFileStorage *instance(QObject *owner);

    virtual QString filePathName(qint64 attachmentId) = 0;
    // Removes the file and its thumbnail, then the emptied directories; false only when one that exists stays.
    virtual bool deleteFile(qint64 attachmentId) = 0;
    virtual AppendAttachmentChunkError appendChunk(qint64 attachmentId, qint64 chunkOffset, const QByteArray &chunkData,
                                                   qint64 declaredFileSize) = 0;
    virtual bool readChunk(qint64 attachmentId, qint64 offset, qint32 length, QByteArray *chunkData) = 0;
    virtual bool writeFile(qint64 attachmentId, const QByteArray &content) = 0;
    // Copies the sources' bytes, one after another, into files of the store's own folder on a worker thread, so
    // that the main thread never waits on them; done runs on the main thread with their paths in the sources'
    // order, or with none when a copy failed. Nothing is left behind on a failure, nor when the receiver has gone
    // by then. The sources are not touched meanwhile.
    virtual void stageFiles(const QList<QSharedPointer<QFile>> &sources, QObject *receiver,
                            std::function<void(const QStringList &stagedPaths)> done) = 0;
    // Moves a staged file to the attachment's place, a rename within the store: no byte is copied.
    virtual bool placeStagedFile(qint64 attachmentId, const QString &stagedPath) = 0;
    // Removes a staged file that was not placed; one placed or gone already is left alone.
    virtual void discardStagedFile(const QString &stagedPath) = 0;
    virtual bool writeThumbnail(qint64 attachmentId, const QByteArray &imageData) = 0;
    virtual bool readThumbnail(qint64 attachmentId, QByteArray *imageData) = 0;
};
