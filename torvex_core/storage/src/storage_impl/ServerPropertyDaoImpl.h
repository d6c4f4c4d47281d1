#pragma once

#include "dao/ServerPropertyDao.h"

namespace storage_impl {

class DaoImplNeeds;

// The SERVER_PROPERTY table over SQLite. It never creates a row by itself: an unset type has none.
// Its statements run pooled, through StatementRunner.
class ServerPropertyDaoImpl : public ServerPropertyDao
{
public:
    explicit ServerPropertyDaoImpl(DaoImplNeeds *daoImplNeeds);

    void insertServerProperty(const ServerProperty &serverProperty) override;
    void updateServerProperty(const ServerProperty &serverProperty) override;
    ServerProperty findServerPropertyByServerPropertyType(const ServerPropertyType &serverPropertyType) override;

private:
    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
