#pragma once

#include "prime/HostPort.h"
#include "settings/DirectoryFieldMapping.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The LDAP directory server used for login and for the synchronisation of users.
class DirectoryServerOptions
{
public:
    DirectoryServerOptions() = default;
    DirectoryServerOptions(bool isDirectoryServerEnabled, const HostPort &hostPort, bool isSslEnabled,
                           const QString &adminDn, const QString &adminPassword, const QString &baseDnForUserAuth,
                           const QString &attrNameForUserAuth, bool isUserSyncEnabled,
                           qint64 userSyncIntervalInMillis, const DirectoryFieldMapping &fieldMapping);

    static const DirectoryServerOptions &defaults();

    bool isNull() const { return m_isNull; }
    bool isDirectoryServerEnabled() const { return m_isDirectoryServerEnabled; }
    const HostPort &hostPort() const { return m_hostPort; }
    bool isSslEnabled() const { return m_isSslEnabled; }
    const QString &adminDn() const { return m_adminDn; }
    const QString &adminPassword() const { return m_adminPassword; }
    const QString &baseDnForUserAuth() const { return m_baseDnForUserAuth; }
    const QString &attrNameForUserAuth() const { return m_attrNameForUserAuth; }
    bool isUserSyncEnabled() const { return m_isUserSyncEnabled; }
    qint64 userSyncIntervalInMillis() const { return m_userSyncIntervalInMillis; }
    const DirectoryFieldMapping &fieldMapping() const { return m_fieldMapping; }

    // The copy handed to clients: the administrator's password emptied.
    DirectoryServerOptions withoutSecrets() const;

    // Empty bytes give the null record silently; damaged bytes give it with one Critical entry.
    static DirectoryServerOptions fromByteArray(const QByteArray &bytes);
    // The null record writes no bytes.
    QByteArray toByteArray() const;
    // The administrator's password appears only as its length.
    QString toString() const;

private:
    bool m_isNull = true;
    bool m_isDirectoryServerEnabled = false;
    HostPort m_hostPort;
    bool m_isSslEnabled = false;
    QString m_adminDn;
    QString m_adminPassword;
    QString m_baseDnForUserAuth;
    QString m_attrNameForUserAuth;
    bool m_isUserSyncEnabled = false;
    qint64 m_userSyncIntervalInMillis = 0;
    DirectoryFieldMapping m_fieldMapping;
};
