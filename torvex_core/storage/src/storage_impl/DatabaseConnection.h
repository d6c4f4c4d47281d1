#pragma once

#include <QString>

#include <memory>

class QSqlDatabase;

namespace storage_impl {

// The one SQLite connection of a storage, registered under the database's path; closing and removing the
// registration on destruction also holds when the storage's constructor fails half-way.
class DatabaseConnection
{
public:
    explicit DatabaseConnection(const QString &databaseFilePathName);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    bool open();
    QSqlDatabase *database() const { return m_database.get(); }

private:
    QString m_connectionName;
    std::unique_ptr<QSqlDatabase> m_database;
};

} // namespace storage_impl
