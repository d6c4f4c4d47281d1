#include "storage_cache/UserHash.h"

#include <QVarLengthArray>

#include <algorithm>

namespace storage_cache_impl {

namespace {

using FoldBuffer = QVarLengthArray<char16_t, 64>;

// The text QString::toLower gives, without its allocation for an ASCII address: its folded letters go into the
// buffer, which the returned text points into. Other addresses take toLower itself, whose folding of the rest
// of Unicode (a Kelvin sign becomes an ASCII k) stays the one rule.
QString foldedEmailAddress(const QString &emailAddress, FoldBuffer *buffer)
{
    bool hasUpperCase = false;
    for (const QChar character : emailAddress) {
        const char16_t code = character.unicode();
        if (code >= 0x80)
            return emailAddress.toLower();
        hasUpperCase = hasUpperCase || (code >= u'A' && code <= u'Z');
    }
    if (!hasUpperCase)
        return emailAddress;
    buffer->resize(emailAddress.size());
    std::transform(emailAddress.cbegin(), emailAddress.cend(), buffer->begin(), [](QChar character) {
        const char16_t code = character.unicode();
        return code >= u'A' && code <= u'Z' ? char16_t(code - u'A' + u'a') : code;
    });
    return QString::fromRawData(reinterpret_cast<const QChar *>(buffer->constData()), buffer->size());
}

} // namespace

UserHash::UserHash(const UserSet &users)
    : m_userSet(users)
{
    m_userByUserName.reserve(users.size());
    m_userIdsByEmailAddress.reserve(users.size());
    for (const User &user : users) {
        m_userByUserName.insert(user.userName(), user);
        const QString key = emailKey(user);
        if (key.isEmpty())
            continue;
        // Ascending ids: the first user of an address is its smallest id.
        EmailAddressEntry &entry = m_userIdsByEmailAddress[key];
        if (entry.userIds.isEmpty())
            entry.firstUser = user;
        entry.userIds.insert(user.userId());
    }
}

User UserHash::findUser(qint64 userId) const
{
    return m_userSet.findUser(userId);
}

User UserHash::findUserByUserName(const QString &userName) const
{
    return m_userByUserName.value(userName);
}

User UserHash::findUserByEmailAddress(const QString &emailAddress) const
{
    FoldBuffer buffer;
    const auto it = m_userIdsByEmailAddress.constFind(foldedEmailAddress(emailAddress, &buffer));
    return it == m_userIdsByEmailAddress.cend() ? User() : it->firstUser;
}

UserSet UserHash::findUsers(const QList<qint64> &userIds) const
{
    // Ascending ids meet the users in set order: each search starts where the last one ended, and the set
    // appends every user found without searching or sorting again.
    UserSet found;
    auto from = m_userSet.begin();
    for (const qint64 userId : FlatSet<qint64>(userIds)) {
        from = std::lower_bound(from, m_userSet.end(), userId,
                                [](const User &user, qint64 wanted) { return user.userId() < wanted; });
        if (from == m_userSet.end())
            break;
        if (from->userId() == userId)
            found.insert(*from);
    }
    return found;
}

void UserHash::insert(const User &user)
{
    const User old = findUser(user.userId());
    if (!old.isNull()) {
        const auto it = m_userByUserName.constFind(old.userName());
        if (it != m_userByUserName.cend() && it->userId() == old.userId())
            m_userByUserName.erase(it);
        forgetEmailAddress(old);
    }
    m_userSet.insert(user);
    m_userByUserName.insert(user.userName(), user);
    const QString key = emailKey(user);
    if (!key.isEmpty()) {
        EmailAddressEntry &entry = m_userIdsByEmailAddress[key];
        entry.userIds.insert(user.userId());
        refreshFirstUser(&entry);
    }
}

void UserHash::remove(qint64 userId)
{
    const User old = findUser(userId);
    m_userSet.remove(userId);
    m_userByUserName.removeIf([userId](const auto &entry) { return entry.value().userId() == userId; });
    if (!old.isNull())
        forgetEmailAddress(old);
}

QString UserHash::emailKey(const User &user)
{
    return user.properties().emailAddress().toLower();
}

void UserHash::forgetEmailAddress(const User &user)
{
    const auto it = m_userIdsByEmailAddress.find(emailKey(user));
    if (it == m_userIdsByEmailAddress.end())
        return;
    it->userIds.remove(user.userId());
    if (it->userIds.isEmpty())
        m_userIdsByEmailAddress.erase(it);
    else
        refreshFirstUser(&*it);
}

// Called after every change of the entry's ids and of the user set, so the kept user is never stale.
void UserHash::refreshFirstUser(EmailAddressEntry *entry) const
{
    entry->firstUser = findUser(entry->userIds.at(0));
}

} // namespace storage_cache_impl
