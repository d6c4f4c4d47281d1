#include "storage_impl/ServerPropertyDaoImpl.h"

#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/SqlQueryRunner.h"

#include <QSqlQuery>

namespace storage_impl {

namespace {

constexpr char kServerPropertyTableDdl[] =
    "CREATE TABLE IF NOT EXISTS SERVER_PROPERTY (TYPE INTEGER PRIMARY KEY, DATA BLOB)";
constexpr char kServerPropertyInsert[] = "INSERT INTO SERVER_PROPERTY (TYPE, DATA) VALUES (?, ?)";
constexpr char kServerPropertyUpdate[] = "UPDATE SERVER_PROPERTY SET DATA = ? WHERE TYPE = ?";
constexpr char kServerPropertyFind[] = "SELECT * FROM SERVER_PROPERTY WHERE TYPE = ?";

ServerProperty serverPropertyFromRow(const QSqlQuery &query)
{
    return ServerProperty::fromTypeAndData(ServerPropertyType::fromInt(query.value(0).toInt()),
                                           query.value(1).toByteArray());
}

} // namespace

ServerPropertyDaoImpl::ServerPropertyDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QString::fromUtf8(kServerPropertyTableDdl));
}

void ServerPropertyDaoImpl::insertServerProperty(const ServerProperty &serverProperty)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kServerPropertyInsert);
    SqlQueryRunner::bind(query, serverProperty.type().toInt(), serverProperty.data());
    SqlQueryRunner::exec(query);
}

void ServerPropertyDaoImpl::updateServerProperty(const ServerProperty &serverProperty)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kServerPropertyUpdate);
    SqlQueryRunner::bind(query, serverProperty.data(), serverProperty.type().toInt());
    SqlQueryRunner::exec(query);
}

ServerProperty ServerPropertyDaoImpl::findServerPropertyByServerPropertyType(const ServerPropertyType &serverPropertyType)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kServerPropertyFind);
    SqlQueryRunner::bind(query, serverPropertyType.toInt());
    return SqlQueryRunner::findOne<ServerProperty>(query, serverPropertyFromRow);
}

} // namespace storage_impl
