#pragma once

#include "dao/UserPictureDao.h"

#include <QHash>
#include <QString>

#include <optional>

namespace storage_cache_impl {

// Pictures are large and rarely read, so none is held: every picture comes from the database. The last-modified
// times are remembered once read, because the table keeps that column after the image and SQLite reaches it
// only by walking the image's overflow pages, while the pictures checksum needs it of every user.
class UserPictureCache : public UserPictureDao
{
public:
    explicit UserPictureCache(UserPictureDao *dao);

    void insertUserPicture(const UserPicture &userPicture) override;
    void updateUserPicture(const UserPicture &userPicture) override;
    void deleteUserPictureByUserId(qint64 userId) override;
    UserPicture findUserPictureByUserId(qint64 userId) override;
    QByteArray usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds) override;
    qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) override;
    qint64 userPictureCount() override;

    // Forgets the remembered times (after a rollback they may no longer be stored).
    void clear();
    QString toString() const;

private:
    std::optional<qint64> lastModifiedUtcMillis(qint64 userId);

    UserPictureDao *m_dao;
    // User id to the stored picture's last-modified time, none for a user without a picture.
    QHash<qint64, std::optional<qint64>> m_lastModifiedByUserId;
};

} // namespace storage_cache_impl
