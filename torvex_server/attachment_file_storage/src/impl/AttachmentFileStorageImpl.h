#pragma once

#include "AttachmentFileStorage.h"

class AttachmentFileStorageOwner;

namespace attachment_file_storage_impl {

class AttachmentFilePool;

class AttachmentFileStorageImpl : public AttachmentFileStorage
{
    Q_OBJECT

public:
    static AttachmentFileStorageImpl *instance(QObject *owner);
    // The owner's seam, or null (with a Critical line) for an owner that has none.
    static AttachmentFileStorageOwner *ownerSeam(QObject *owner);

    // Layout: the SHA-1 of the id's 8 little-endian bytes, as root/h[0..2)/h[2..4)/h[4..40).
    static QString filePathNameUnder(const QString &root, qint64 attachmentId);
    static QString thumbnailPathNameOf(const QString &filePathName);

    QObject *owner() const { return m_owner; }

    QString filePathName(qint64 attachmentId) override;
    bool deleteFile(qint64 attachmentId) override;
    AppendAttachmentChunkError appendChunk(qint64 attachmentId, qint64 chunkOffset, const QByteArray &chunkData,
                                           qint64 declaredFileSize) override;
    bool readChunk(qint64 attachmentId, qint64 offset, qint32 length, QByteArray *chunkData) override;
    bool writeFile(qint64 attachmentId, const QByteArray &content) override;
    void stageFiles(const QList<QSharedPointer<QFile>> &sources, QObject *receiver,
                    std::function<void(const QStringList &stagedPaths)> done) override;
    bool placeStagedFile(qint64 attachmentId, const QString &stagedPath) override;
    void discardStagedFile(const QString &stagedPath) override;
    bool writeThumbnail(qint64 attachmentId, const QByteArray &imageData) override;
    bool readThumbnail(qint64 attachmentId, QByteArray *imageData) override;

private:
    AttachmentFileStorageImpl(QObject *owner, AttachmentFileStorageOwner *seam);
    // Where staged copies wait for their attachment; empty without an absolute root.
    QString stagingDirPath() const;
    // Whether the path names a file of the staging folder, so that nothing else is moved or removed through it.
    bool isStaged(const QString &path) const;
    // The checks of finished uploads that the last process had begun run again from the start of the file.
    void resumeChecksumVerifications();
    // The copies an upload of the last process staged and never placed belong to no attachment.
    void removeStagedFilesLeftBehind();

    QObject *m_owner;
    AttachmentFileStorageOwner *m_seam;
    AttachmentFilePool *m_attachmentFilePool = nullptr;
};

// Creates the directory with its missing parents; a relative path fails.
bool ensureDirectoryExists(const QString &dirPath);

} // namespace attachment_file_storage_impl
