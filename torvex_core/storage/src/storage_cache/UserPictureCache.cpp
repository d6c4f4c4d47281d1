#include "storage_cache/UserPictureCache.h"

#include "prime/StringUtil.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace storage_cache_impl {

namespace {

// What the DAO answers for a user without a picture.
constexpr qint64 kNoPictureLastModified = -1;

void addPictureChecksumValue(QCryptographicHash *hash, qint64 value)
{
    const qint64 littleEndian = qToLittleEndian(value);
    hash->addData(QByteArrayView(reinterpret_cast<const char *>(&littleEndian), sizeof(littleEndian)));
}

} // namespace

UserPictureCache::UserPictureCache(UserPictureDao *dao)
    : m_dao(dao)
{
}

void UserPictureCache::insertUserPicture(const UserPicture &userPicture)
{
    m_dao->insertUserPicture(userPicture);
    m_lastModifiedByUserId.insert(userPicture.userId(), userPicture.lastModifiedUtcMillis());
}

void UserPictureCache::updateUserPicture(const UserPicture &userPicture)
{
    m_dao->updateUserPicture(userPicture);
    // An update of a user without a picture stores nothing.
    const auto it = m_lastModifiedByUserId.find(userPicture.userId());
    if (it != m_lastModifiedByUserId.end() && it->has_value())
        *it = userPicture.lastModifiedUtcMillis();
}

void UserPictureCache::deleteUserPictureByUserId(qint64 userId)
{
    m_dao->deleteUserPictureByUserId(userId);
    m_lastModifiedByUserId.insert(userId, std::nullopt);
}

UserPicture UserPictureCache::findUserPictureByUserId(qint64 userId)
{
    return m_dao->findUserPictureByUserId(userId);
}

// The table's checksum, built from the remembered times: SHA-1 over (user id, last modified) of the users with a
// picture, ascending by user id, as 8-byte little-endian pairs.
QByteArray UserPictureCache::usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const qint64 userId : userIds) {
        const std::optional<qint64> lastModified = lastModifiedUtcMillis(userId);
        if (!lastModified)
            continue;
        addPictureChecksumValue(&hash, userId);
        addPictureChecksumValue(&hash, *lastModified);
    }
    return hash.result();
}

qint64 UserPictureCache::userPictureLastModifiedUtcMillisByUserId(qint64 userId)
{
    return lastModifiedUtcMillis(userId).value_or(kNoPictureLastModified);
}

qint64 UserPictureCache::userPictureCount()
{
    return m_dao->userPictureCount();
}

void UserPictureCache::clear()
{
    m_lastModifiedByUserId.clear();
}

QString UserPictureCache::toString() const
{
    return StringUtil::shortClassNameFromFullMethodName(
               QStringLiteral("storage_cache_impl::UserPictureCache::toString")) + QStringLiteral("[0]");
}

std::optional<qint64> UserPictureCache::lastModifiedUtcMillis(qint64 userId)
{
    const auto it = m_lastModifiedByUserId.constFind(userId);
    if (it != m_lastModifiedByUserId.cend())
        return *it;
    std::optional<qint64> lastModified = m_dao->userPictureLastModifiedUtcMillisByUserId(userId);
    // The DAO's answer for no picture is also a time a picture may carry; only a user without one has no row.
    if (*lastModified == kNoPictureLastModified && m_dao->findUserPictureByUserId(userId).isNull())
        lastModified.reset();
    m_lastModifiedByUserId.insert(userId, lastModified);
    return lastModified;
}

} // namespace storage_cache_impl
