/*
 * Keeps a user's picture in the database and makes small JPEG thumbnails from it on demand. A
 * write drops the user's cached thumbnail, then changes the row and emits the event inside one
 * runAllOrNothing block, so a receiver that throws undoes the row change as well. Plain reads pass
 * straight to the picture DAO. A thumbnail request looks in m_thumbnailCache first and decodes the
 * stored image only on a miss.
 */
#include "impl/UserPictureEngineImpl.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "UserEngine.h"
#include "dao/UserDao.h"
#include "dao/UserPictureDao.h"
#include "events/UserPictureChangedEngineEvent.h"
#include "events/UserPictureDeletedEngineEvent.h"
#include "impl/AllOrNothing.h"
#include "storage_cache/StorageCache.h"

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QImage>
#include <QImageWriter>

namespace engine_impl {

namespace {

// Qt's JPEG support is a plug-in of its own; without it every thumbnail fails to encode.
constexpr char kJpegPlugin[] = "plugins/imageformats/libqjpeg.so";

} // namespace

UserPictureEngineImpl::UserPictureEngineImpl(StorageCache *storageCache, Engine *engine)
    : UserPictureEngine(engine)
    , m_storageCache(storageCache)
    , m_engine(engine)
{
}

bool UserPictureEngineImpl::userExists(qint64 userId)
{
    if (!m_storageCache->userDao()->findUserByUserId(userId).isNull())
        return true;
    QMessageLogger().critical() << userNotFoundErrorText(userId);
    return false;
}

void UserPictureEngineImpl::saveUserPicture(const UserPicture &userPicture)
{
    // Done ahead of the block, so the entry goes even if the write is refused or rolled back; the
    // next request then makes it again.
    m_thumbnailCache.remove(userPicture.userId());
    runAllOrNothing(m_storageCache, [&] {
        if (!userExists(userPicture.userId()))
            return;
        UserPictureDao *dao = m_storageCache->userPictureDao();
        if (dao->findUserPictureByUserId(userPicture.userId()).isNull())
            dao->insertUserPicture(userPicture);
        else
            dao->updateUserPicture(userPicture);
        emit engineEvent(UserPictureChangedEngineEvent(userPicture.userId()));
    });
}

void UserPictureEngineImpl::setUserPicture(qint64 userId, const QByteArray &imageData,
                                           const UserPictureProperties &properties)
{
    m_thumbnailCache.remove(userId);
    runAllOrNothing(m_storageCache, [&] {
        if (!userExists(userId))
            return;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const UserPicture stored = m_storageCache->userPictureDao()->findUserPictureByUserId(userId);
        // A replacement keeps the first creation time: a picture stored at 1000 and replaced at
        // 5000 is saved with 1000 and 5000, a new one with the same time twice.
        const qint64 created = stored.isNull() ? now : stored.createdUtcMillis();
        // Opens a second block inside this one and emits the changed event itself, so none is
        // emitted here.
        saveUserPicture(UserPicture(userId, imageData, properties, created, now));
    });
}

void UserPictureEngineImpl::deleteUserPicture(qint64 userId)
{
    m_thumbnailCache.remove(userId);
    runAllOrNothing(m_storageCache, [&] {
        // No check for a stored picture comes first: the event goes out whenever the statement
        // does not throw.
        m_storageCache->userPictureDao()->deleteUserPictureByUserId(userId);
        emit engineEvent(UserPictureDeletedEngineEvent(userId));
    });
}

UserPicture UserPictureEngineImpl::findUserPictureByUserId(qint64 userId)
{
    return m_storageCache->userPictureDao()->findUserPictureByUserId(userId);
}

QByteArray UserPictureEngineImpl::userPictureThumbnail(qint64 userId)
{
    const auto cached = m_thumbnailCache.constFind(userId);
    // An empty entry counts as a hit too, which spares a user without a usable picture another
    // query and decoding.
    if (cached != m_thumbnailCache.cend())
        return *cached;
    if (m_engine->userEngine()->findUserByUserId(userId).isNull())
        return QByteArray();

    const UserPicture picture = findUserPictureByUserId(userId);
    // fromData gives a null image for bytes it cannot decode, so a missing and an unreadable
    // picture share the branch below.
    const QImage image = picture.isNull() ? QImage() : QImage::fromData(picture.imageData());
    if (image.isNull()) {
        m_thumbnailCache.insert(userId, QByteArray());
        return QByteArray();
    }
    // Stretches rather than crops: a 200 by 100 image also comes out as 64 by 64.
    const QImage thumbnail =
        image.scaled(kThumbnailSide, kThumbnailSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    // -1 asks Qt for its default quality.
    writer.setQuality(-1);
    if (!writer.write(thumbnail)) {
        // Not cached: the picture is sound, the server is not.
        QMessageLogger().critical() << "Cannot encode a JPEG thumbnail:" << writer.errorString()
                                    << "- is the image format plug-in" << kJpegPlugin << "installed?";
        return QByteArray();
    }
    m_thumbnailCache.insert(userId, bytes);
    return bytes;
}

QByteArray UserPictureEngineImpl::usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds)
{
    return m_storageCache->userPictureDao()->usersPicturesChecksumByUsersIds(userIds);
}

qint64 UserPictureEngineImpl::userPictureLastModifiedUtcMillisByUserId(qint64 userId)
{
    return m_storageCache->userPictureDao()->userPictureLastModifiedUtcMillisByUserId(userId);
}

qint64 UserPictureEngineImpl::userPictureCount()
{
    return m_storageCache->userPictureDao()->userPictureCount();
}

} // namespace engine_impl
