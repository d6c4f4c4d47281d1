#pragma once

#include "UserPictureEngine.h"
#include "events/EngineEvent.h"

#include <QHash>

class Engine;
class StorageCache;

namespace engine_impl {

// Pictures go straight to the table (the storage cache keeps none); their thumbnails are made once per picture
// and kept here until the user's picture changes.
class UserPictureEngineImpl : public UserPictureEngine
{
    Q_OBJECT

public:
    static constexpr int kThumbnailSide = 64;

    UserPictureEngineImpl(StorageCache *storageCache, Engine *engine);

    void saveUserPicture(const UserPicture &userPicture) override;
    void setUserPicture(qint64 userId, const QByteArray &imageData, const UserPictureProperties &properties) override;
    void deleteUserPicture(qint64 userId) override;
    UserPicture findUserPictureByUserId(qint64 userId) override;
    QByteArray userPictureThumbnail(qint64 userId) override;
    QByteArray usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds) override;
    qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) override;
    qint64 userPictureCount() override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    bool userExists(qint64 userId);

    StorageCache *m_storageCache;
    Engine *m_engine;
    // Empty bytes record a user without a usable picture.
    QHash<qint64, QByteArray> m_thumbnailCache;
};

} // namespace engine_impl
