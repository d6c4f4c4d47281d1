/*
 * Registers a SQLite connection with Qt, opens it on request, and closes and unregisters it on
 * destruction.
 */
#include "storage_impl/DatabaseConnection.h"

#include <QSqlDatabase>

namespace storage_impl {

DatabaseConnection::DatabaseConnection(const QString &databaseFilePathName)
    : m_connectionName(databaseFilePathName)
    , m_database(std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                                          databaseFilePathName)))
{
    // The path given to addDatabase above merely names the connection; this call sets the file to
    // open, so it must precede open().
    m_database->setDatabaseName(databaseFilePathName);
}

DatabaseConnection::~DatabaseConnection()
{
    m_database->close();
    // The last handle must be gone before the registration is removed.
    m_database.reset();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool DatabaseConnection::open()
{
    return m_database->open();
}

} // namespace storage_impl
