#pragma once

#include "dao/ServerPropertyDao.h"

#include <QHash>
#include <QString>

#include <memory>

namespace storage_cache_impl {

// Server properties are read often and written rarely: reads are remembered per type, null answers included,
// and every write forgets them all.
class ServerPropertyCache : public ServerPropertyDao
{
public:
    explicit ServerPropertyCache(ServerPropertyDao *dao);

    void insertServerProperty(const ServerProperty &serverProperty) override;
    void updateServerProperty(const ServerProperty &serverProperty) override;
    ServerProperty findServerPropertyByServerPropertyType(const ServerPropertyType &serverPropertyType) override;

    void clear();
    QString toString() const;

private:
    ServerPropertyDao *m_dao;
    std::unique_ptr<QHash<int, ServerProperty>> m_hash;
};

} // namespace storage_cache_impl
