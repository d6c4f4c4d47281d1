/*
 * Stores attachment files and thumbnails on disk, in directories derived from a hash of the id.
 * instance() keeps one store per owner, as a named child, and on creation clears old staged files
 * and resumes unfinished checksum checks. Uploads go through the file pool chunk by chunk, while
 * reads open a handle of their own. Other source files are copied to a staging folder by a worker
 * thread and later renamed into place. Paths start at the owner's attachments directory, which
 * must be absolute.
 */
#include "impl/AttachmentFileStorageImpl.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorageOwner.h"
#include "Engine.h"
#include "impl/AttachmentChecksumCalculator.h"
#include "impl/AttachmentFile.h"
#include "impl/AttachmentFilePool.h"
#include "impl/EngineEventHandler.h"
#include "impl/FilePermissions.h"
#include "misc/FileUtil.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <QUuid>
#include <QtEndian>

namespace attachment_file_storage_impl {

namespace {

const char kObjectName[] = "attachment_file_storage_impl::AttachmentFileStorageImpl::instance";
const char kThumbnailSuffix[] = "_thumb.png";

// Removes the file when it exists; false only when it exists and stays.
bool removeIfExists(const QString &path)
{
    QFileInfo info(path);
    // exists() follows links and is false for a broken one, so the link itself is asked for too.
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}

} // namespace

bool ensureDirectoryExists(const QString &dirPath)
{
    if (dirPath.isEmpty() || QDir::isRelativePath(dirPath))
        return false;
    const QString absolutePath = QDir::cleanPath(dirPath);
    if (QFileInfo(absolutePath).isDir())
        return true;
    // Level by level, so that every directory made here is private to the server's user.
    QStringList missing;
    QString path = absolutePath;
    // Climbs to the nearest existing level. With /srv/a present and /srv/a/12/34 wanted, the list
    // becomes /srv/a/12, /srv/a/12/34: the outer level comes first, as each mkdir needs its
    // parent.
    while (!QFileInfo::exists(path)) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    QDir dir;
    for (const QString &level : missing) {
        // A failed mkdir does no harm when the directory is there by now, made by someone else
        // since the check.
        if (!dir.mkdir(level, kPrivateDirectoryPermissions) && !QFileInfo(level).isDir())
            return false;
    }
    return QFileInfo(absolutePath).isDir();
}

AttachmentFileStorageImpl::AttachmentFileStorageImpl(QObject *owner, AttachmentFileStorageOwner *seam)
    : AttachmentFileStorage(owner)
    , m_owner(owner)
    , m_seam(seam)
{
}

// Gives null for a null owner or one without the AttachmentFileStorageOwner interface, so callers
// must be ready for it.
AttachmentFileStorageImpl *AttachmentFileStorageImpl::instance(QObject *owner)
{
    if (!owner) {
        qCritical() << "AttachmentFileStorage needs an owner";
        return nullptr;
    }
    const QString objectName = QString::fromLatin1(kObjectName);
    const auto children = owner->findChildren<AttachmentFileStorageImpl *>(objectName, Qt::FindDirectChildrenOnly);
    if (!children.isEmpty())
        return children.first();
    AttachmentFileStorageOwner *seam = ownerSeam(owner);
    if (!seam)
        return nullptr;
    auto *storage = new AttachmentFileStorageImpl(owner, seam);
    storage->m_attachmentFilePool = new AttachmentFilePool(owner, storage);
    new EngineEventHandler(storage);
    // Without the name, the instance() call in a calculator's constructor would find nothing and
    // build another store, which would resume the same checks, and so on without end.
    storage->setObjectName(objectName);
    storage->removeStagedFilesLeftBehind();
    // Named first: each calculator finds its store by the name.
    storage->resumeChecksumVerifications();
    return storage;
}

// Runs while the store is being built, before it can have staged a file itself, so what lies in
// the folder is left from before.
void AttachmentFileStorageImpl::removeStagedFilesLeftBehind()
{
    const QString dir = stagingDirPath();
    if (dir.isEmpty())
        return;
    const QDir staging(dir);
    for (const QString &name : staging.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(staging.filePath(name));
}

void AttachmentFileStorageImpl::resumeChecksumVerifications()
{
    Engine *const engine = m_seam->engine();
    if (!engine)
        return;
    const FlatSet<qint64> attachmentIds =
        engine->attachmentEngine()->attachmentIdsByState(AttachmentState::ChecksumVerificationOnServerSideInProgress);
    for (qint64 attachmentId : attachmentIds)
        (new AttachmentChecksumCalculator(attachmentId, m_owner))->start();
}

AttachmentFileStorageOwner *AttachmentFileStorageImpl::ownerSeam(QObject *owner)
{
    auto *seam = dynamic_cast<AttachmentFileStorageOwner *>(owner);
    if (!seam)
        qCritical() << "The owner is not an AttachmentFileStorageOwner:" << owner;
    return seam;
}

QString AttachmentFileStorageImpl::filePathNameUnder(const QString &root, qint64 attachmentId)
{
    // Little-endian order makes an id give the same path on any machine. SHA-1 has 40 hex digits,
    // cut into 2, 2 and 36: a digest starting a1b2c3 gives root/a1/b2/c3 and the rest. With
    // another scheme the files already stored would not be found.
    char bytes[8];
    qToLittleEndian<qint64>(attachmentId, bytes);
    const QString hex = QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(bytes, sizeof bytes), QCryptographicHash::Sha1).toHex());
    return root + QLatin1Char('/') + hex.left(2) + QLatin1Char('/') + hex.mid(2, 2) + QLatin1Char('/') + hex.mid(4);
}

QString AttachmentFileStorageImpl::thumbnailPathNameOf(const QString &filePathName)
{
    return filePathName + QLatin1String(kThumbnailSuffix);
}

QString AttachmentFileStorageImpl::filePathName(qint64 attachmentId)
{
    // Without an absolute root a path would land in the working directory or under "/": no path at all.
    const QString root = m_seam->attachmentsDirPath();
    if (root.isEmpty() || QDir::isRelativePath(root))
        return QString();
    return filePathNameUnder(root, attachmentId);
}

bool AttachmentFileStorageImpl::deleteFile(qint64 attachmentId)
{
    // A pooled file would keep writing to the removed inode.
    m_attachmentFilePool->release(attachmentId);
    const QString path = filePathName(attachmentId);
    // Without a usable root there is no file to remove, which counts as success.
    if (path.isEmpty())
        return true;
    const QString thumbnailPath = thumbnailPathNameOf(path);
    // Asked before the removal, as afterwards both are gone. When there was nothing, the
    // directories are left alone.
    const bool hadAny = QFileInfo::exists(path) || QFileInfo::exists(thumbnailPath);
    // Both go, even when the first stays, so that one failure does not keep the other.
    const bool fileRemoved = removeIfExists(path);
    const bool thumbnailRemoved = removeIfExists(thumbnailPath);
    if (!fileRemoved || !thumbnailRemoved)
        return false;
    if (!hadAny)
        return true;
    // The two digit levels and the attachments directory itself, while each is left empty.
    QDir dir = QFileInfo(path).absoluteDir();
    // For a file in root/a1/b2 the levels are root/a1/b2, root/a1 and root. A sibling file, a
    // hidden entry or the staging folder ends the climb, which is still a success, since the file
    // itself is gone.
    for (int level = 0; level < 3; ++level) {
        if (!dir.exists() || !dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            break;
        const QString dirPath = dir.absolutePath();
        // Steps up first, so that dir does not stand on a directory just removed.
        if (!dir.cdUp())
            break;
        if (!dir.rmdir(dirPath))
            break;
    }
    return true;
}

AppendAttachmentChunkError AttachmentFileStorageImpl::appendChunk(qint64 attachmentId, qint64 chunkOffset,
                                                                  const QByteArray &chunkData,
                                                                  qint64 declaredFileSize)
{
    return m_attachmentFilePool->attachmentFile(attachmentId)->appendChunk(chunkOffset, chunkData, declaredFileSize);
}

bool AttachmentFileStorageImpl::readChunk(qint64 attachmentId, qint64 offset, qint32 length, QByteArray *chunkData)
{
    if (offset < 0 || length < 0 || !chunkData)
        return false;
    // A handle of its own for this read alone: the pooled one is an upload's, opened for writing, and must stay so.
    const QString path = filePathName(attachmentId);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Past the end there is nothing to read; seeking there must not grow what is read.
    const qint64 size = file.size();
    if (offset >= size) {
        chunkData->clear();
        return true;
    }
    if (!file.seek(offset) || file.pos() != offset)
        return false;
    // Bounded by the file, never by what the peer asked for.
    const qint64 toRead = qMin<qint64>(length, size - offset);
    // In a file of 1000 bytes, offset 900 and length 256 give a buffer of 100.
    QByteArray bytes(toRead, Qt::Uninitialized);
    const qint64 read = file.read(bytes.data(), toRead);
    if (read < 0 || file.error() != QFileDevice::NoError)
        return false;
    // A short read, as when the file shrank since its size was taken, must not hand out the
    // uninitialized rest.
    bytes.truncate(read);
    *chunkData = bytes;
    return true;
}

bool AttachmentFileStorageImpl::writeFile(qint64 attachmentId, const QByteArray &content)
{
    const QString path = filePathName(attachmentId);
    if (path.isEmpty() || !ensureDirectoryExists(path.left(path.lastIndexOf(QLatin1Char('/')))))
        return false;
    if (!FileUtil::writeAll(path, content))
        return false;
    QFile::setPermissions(path, kPrivateFilePermissions);
    return true;
}

QString AttachmentFileStorageImpl::stagingDirPath() const
{
    // Beside the two-letter directories of the layout, so that a staged file moves into place by a rename.
    const QString root = m_seam->attachmentsDirPath();
    // Cleaned, since isStaged() compares it as text with a cleaned path.
    return root.isEmpty() || QDir::isRelativePath(root) ? QString() : QDir::cleanPath(root + QStringLiteral("/staging"));
}

void AttachmentFileStorageImpl::stageFiles(const QList<QSharedPointer<QFile>> &sources, QObject *receiver,
                                           std::function<void(const QStringList &stagedPaths)> done)
{
    const QString dir = stagingDirPath();
    // The queued call means that done never runs inside stageFiles(), even when the folder cannot
    // be made. The receiver is tested just before use; when it has gone, the copies have no taker
    // and are removed.
    const auto report = [this, receiver = QPointer<QObject>(receiver), done = std::move(done)](QStringList paths) {
        QMetaObject::invokeMethod(this, [receiver, done, paths] {
            if (receiver) {
                done(paths);
                return;
            }
            for (const QString &path : paths)
                QFile::remove(path);
        }, Qt::QueuedConnection);
    };
    if (dir.isEmpty() || !ensureDirectoryExists(dir)) {
        report({});
        return;
    }
    QThreadPool::globalInstance()->start([sources, dir, report] {
        QStringList paths;
        for (const QSharedPointer<QFile> &source : sources) {
            const QString path = dir + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces);
            // An empty source counts as a failure. The random name matters too, as copy() does not
            // overwrite an existing file.
            if (source.isNull() || source->size() <= 0 || !source->copy(path)
                || !QFile::setPermissions(path, kPrivateFilePermissions)) {
                // The failed copy is not in the list yet, so it is removed apart from the finished
                // ones. If the third of five sources fails, the two finished copies go too and no
                // path is reported.
                QFile::remove(path);
                for (const QString &staged : std::as_const(paths))
                    QFile::remove(staged);
                report({});
                return;
            }
            paths.append(path);
        }
        report(paths);
    });
}

bool AttachmentFileStorageImpl::isStaged(const QString &path) const
{
    // Accepts files directly in the staging folder: staging/../a1/x resolves to a1 and is refused,
    // as is a file in a subfolder. Placing and discarding rest on this to leave other files alone.
    const QString dir = stagingDirPath();
    return !dir.isEmpty() && QDir::cleanPath(QFileInfo(path).absolutePath()) == dir;
}

bool AttachmentFileStorageImpl::placeStagedFile(qint64 attachmentId, const QString &stagedPath)
{
    const QString path = filePathName(attachmentId);
    // The order matters: a path outside the staging folder is refused before directories are made,
    // and an attachment file already in place is not replaced.
    return !path.isEmpty() && isStaged(stagedPath)
           && ensureDirectoryExists(QFileInfo(path).absolutePath()) && !QFileInfo::exists(path)
           && QFile::rename(stagedPath, path);
}

void AttachmentFileStorageImpl::discardStagedFile(const QString &stagedPath)
{
    if (isStaged(stagedPath))
        QFile::remove(stagedPath);
}

bool AttachmentFileStorageImpl::writeThumbnail(qint64 attachmentId, const QByteArray &imageData)
{
    const QString filePath = filePathName(attachmentId);
    if (filePath.isEmpty())
        return false;
    const QString path = thumbnailPathNameOf(filePath);
    if (!ensureDirectoryExists(path.left(path.lastIndexOf(QLatin1Char('/')))))
        return false;
    // With empty data the old thumbnail goes first, and one that stays makes the call fail before
    // anything is written.
    if (imageData.isEmpty() && !removeIfExists(path))
        return false;
    if (!FileUtil::writeAll(path, imageData))
        return false;
    QFile::setPermissions(path, kPrivateFilePermissions);
    return true;
}

bool AttachmentFileStorageImpl::readThumbnail(qint64 attachmentId, QByteArray *imageData)
{
    const QString filePath = filePathName(attachmentId);
    if (filePath.isEmpty())
        return false;
    const QString path = thumbnailPathNameOf(filePath);
    const QFileInfo info(path);
    // A missing thumbnail gives false and leaves the caller's array as it was.
    if (!info.exists() || !info.isFile() || !imageData)
        return false;
    return FileUtil::readAll(path, imageData);
}

} // namespace attachment_file_storage_impl
