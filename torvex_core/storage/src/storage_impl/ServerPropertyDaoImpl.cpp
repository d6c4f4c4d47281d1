/*
 * Keeps one blob of data per property type, with the type's integer code as the primary key.
 * Inserting and updating are separate operations with no fallback from one to the other, so the
 * caller has to know whether the type already has a row.
 */
#include "storage_impl/ServerPropertyDaoImpl.h"

#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/StatementRunner.h"

namespace storage_impl {

namespace {

constexpr char kServerPropertyTableDdl[] =
    "CREATE TABLE IF NOT EXISTS SERVER_PROPERTY (TYPE INTEGER PRIMARY KEY, DATA BLOB)";
// Fails on the primary key if the type already has a row.
constexpr char kServerPropertyInsert[] = "INSERT INTO SERVER_PROPERTY (TYPE, DATA) VALUES (?, ?)";
// For a type without a row this matches nothing and changes nothing, which SQL does not report as
// an error.
constexpr char kServerPropertyUpdate[] = "UPDATE SERVER_PROPERTY SET DATA = ? WHERE TYPE = ?";
constexpr char kServerPropertyFind[] = "SELECT * FROM SERVER_PROPERTY WHERE TYPE = ?";

// Relies on the table's column order, as the find selects with *: TYPE is 0, DATA is 1.
ServerProperty serverPropertyFromRow(const SqlStatement &row)
{
    return ServerProperty::fromTypeAndData(ServerPropertyType::fromInt(row.int32(0)), row.bytes(1));
}

} // namespace

ServerPropertyDaoImpl::ServerPropertyDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSchemaStatement(QString::fromUtf8(kServerPropertyTableDdl));
}

void ServerPropertyDaoImpl::insertServerProperty(const ServerProperty &serverProperty)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kServerPropertyInsert), serverProperty.type().toInt(),
                              serverProperty.data());
}

void ServerPropertyDaoImpl::updateServerProperty(const ServerProperty &serverProperty)
{
    // The data is bound before the type, the reverse of the insert.
    StatementRunner::execWith(m_daoImplNeeds->statement(kServerPropertyUpdate), serverProperty.data(),
                              serverProperty.type().toInt());
}

ServerProperty
ServerPropertyDaoImpl::findServerPropertyByServerPropertyType(const ServerPropertyType &serverPropertyType)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kServerPropertyFind);
    StatementRunner::bind(statement, serverPropertyType.toInt());
    return StatementRunner::findOne<ServerProperty>(statement, serverPropertyFromRow);
}

} // namespace storage_impl
