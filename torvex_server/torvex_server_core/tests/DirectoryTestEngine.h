#pragma once

#include "Engine.h"
#include "TemporaryEngine.h"
#include "settings/DirectoryFieldMapping.h"
#include "settings/DirectoryServerOptions.h"

#include <QString>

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

// The temporary real engine, with verifiers made at the lowest Argon2 costs.
class DirectoryTestEngine
{
public:
    DirectoryTestEngine();
    ~DirectoryTestEngine();

    Engine *engine();
    void setDirectoryServerOptions(const DirectoryServerOptions &options);

    // The mapping the directory tests use, onto inetOrgPerson attributes.
    static DirectoryFieldMapping fieldMapping();

private:
    TemporaryEngine m_engine;
};
