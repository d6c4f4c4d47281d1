/*
 * Finds go to a hash keyed by the type's integer value first and to the wrapped data-access object
 * on a miss, whose answer is then kept.
 */
#include "storage_cache/ServerPropertyCache.h"

#include "prime/DebugStringBuilder.h"

namespace storage_cache_impl {

ServerPropertyCache::ServerPropertyCache(ServerPropertyDao *dao)
    : m_dao(dao)
{
}

void ServerPropertyCache::insertServerProperty(const ServerProperty &serverProperty)
{
    m_dao->insertServerProperty(serverProperty);
    // Reached only when the write did not throw; a failed write leaves the remembered answers in
    // place.
    clear();
}

void ServerPropertyCache::updateServerProperty(const ServerProperty &serverProperty)
{
    m_dao->updateServerProperty(serverProperty);
    clear();
}

ServerProperty ServerPropertyCache::findServerPropertyByServerPropertyType(const ServerPropertyType &serverPropertyType)
{
    if (m_hash) {
        const auto it = m_hash->constFind(serverPropertyType.toInt());
        if (it != m_hash->cend())
            return *it;
    }
    const ServerProperty found = m_dao->findServerPropertyByServerPropertyType(serverPropertyType);
    // clear() drops the hash object itself, so the first miss afterwards has to create it anew.
    if (!m_hash)
        m_hash = std::make_unique<QHash<int, ServerProperty>>();
    m_hash->insert(serverPropertyType.toInt(), found);
    return found;
}

void ServerPropertyCache::clear()
{
    m_hash.reset();
}

QString ServerPropertyCache::toString() const
{
    DebugStringBuilder builder(QStringLiteral("ServerPropertyCache"));
    // An absent hash is shown as 0.
    builder.addInt64(QStringLiteral("m_hash.size()"), m_hash ? m_hash->size() : 0);
    return builder.toString();
}

} // namespace storage_cache_impl
