/*
 * Hands each picture call to the dao with the same arguments and returns its answer unchanged, so
 * a write needs no follow-up here and a read sees what the dao gives at that moment.
 */
#include "storage_cache/UserPictureCache.h"

#include "prime/StringUtil.h"

namespace storage_cache_impl {

// The dao is not owned and must outlive this object.
UserPictureCache::UserPictureCache(UserPictureDao *dao)
    : m_dao(dao)
{
}

void UserPictureCache::insertUserPicture(const UserPicture &userPicture)
{
    m_dao->insertUserPicture(userPicture);
}

void UserPictureCache::updateUserPicture(const UserPicture &userPicture)
{
    m_dao->updateUserPicture(userPicture);
}

void UserPictureCache::deleteUserPictureByUserId(qint64 userId)
{
    m_dao->deleteUserPictureByUserId(userId);
}

UserPicture UserPictureCache::findUserPictureByUserId(qint64 userId)
{
    return m_dao->findUserPictureByUserId(userId);
}

QByteArray UserPictureCache::usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds)
{
    return m_dao->usersPicturesChecksumByUsersIds(userIds);
}

qint64 UserPictureCache::userPictureLastModifiedUtcMillisByUserId(qint64 userId)
{
    return m_dao->userPictureLastModifiedUtcMillisByUserId(userId);
}

qint64 UserPictureCache::userPictureCount()
{
    return m_dao->userPictureCount();
}

QString UserPictureCache::toString() const
{
    // The count is fixed at 0 because no picture is held; the form matches that of
    // UserCache::toString.
    return StringUtil::shortClassNameFromFullMethodName(
               QStringLiteral("storage_cache_impl::UserPictureCache::toString")) + QStringLiteral("[0]");
}

} // namespace storage_cache_impl
