#pragma once

#include "dao/UserPictureDao.h"

namespace storage_impl {

class SqlStatement;

class DaoImplNeeds;

// The USER_PICTURE table over SQLite.
// Its statement literals run pooled and the texts built per call on statements of their own, all through
// StatementRunner.
class UserPictureDaoImpl : public UserPictureDao
{
public:
    explicit UserPictureDaoImpl(DaoImplNeeds *daoImplNeeds);

    void insertUserPicture(const UserPicture &userPicture) override;
    // Rewrites the created time too.
    void updateUserPicture(const UserPicture &userPicture) override;
    void deleteUserPictureByUserId(qint64 userId) override;
    UserPicture findUserPictureByUserId(qint64 userId) override;
    // Reads no image bytes: only ids and last-modified times are hashed.
    QByteArray usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds) override;
    // -1 for a user without a picture.
    qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) override;
    qint64 userPictureCount() override;

private:
    static UserPicture fromRow(const SqlStatement &row);

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
