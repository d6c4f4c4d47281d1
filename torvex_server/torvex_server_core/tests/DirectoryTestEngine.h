#pragma once

#include "Engine.h"
#include "settings/DirectoryFieldMapping.h"
#include "settings/DirectoryServerOptions.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace engine_impl {
class EngineImpl;
}

// Directory options as the tests vary them: enabled, plain LDAP on 127.0.0.1, user names from "uid", the test
// field mapping.
struct DirectoryTestOptions
{
    quint16 port = 0;
    QString adminDn = QString();
    QString adminPassword = QString();
    QString baseDn = QString();
    bool isUserSyncEnabled = true;
    qint64 syncIntervalMillis = 60000;
    bool isDirectoryServerEnabled = true;

    DirectoryServerOptions toOptions() const;
};

// The real engine over the storage cache over a fresh database file in a temporary folder, with verifiers made
// at the lowest Argon2 costs.
class DirectoryTestEngine
{
public:
    DirectoryTestEngine();
    ~DirectoryTestEngine();

    Engine *engine();
    void setDirectoryServerOptions(const DirectoryServerOptions &options);

    // Lets the storage commit the turn's writes.
    static void finishTurn();

    // The mapping the directory tests use, onto inetOrgPerson attributes.
    static DirectoryFieldMapping fieldMapping();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
};
