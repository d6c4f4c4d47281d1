#pragma once

#include "dao/UserPictureDao.h"

#include <QString>

namespace storage_cache_impl {

// Pictures are large and rarely read, so nothing is held: every call goes to the database.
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

    void clear() {}
    QString toString() const;

private:
    UserPictureDao *m_dao;
};

} // namespace storage_cache_impl
