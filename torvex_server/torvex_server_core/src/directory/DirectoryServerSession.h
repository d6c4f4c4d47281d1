#pragma once

#include "LdapAttribute.h"
#include "LdapClient.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class Engine;

// One conversation with the configured directory server under one DN: connects at construction to the host,
// port and TLS setting of the stored directory options, binds as soon as the connection is up and logs each step.
// The callers watch its LDAP client and decide what the states mean for them; the session neither retries nor
// unbinds. The password is never logged.
class DirectoryServerSession : public QObject
{
public:
    // The LDAP client's limits; a stalled directory ends in a failure state instead of a hang.
    struct Timeouts
    {
        int connectTimeoutMs = LdapClient::DefaultConnectTimeoutMs;
        int replyTimeoutMs = LdapClient::DefaultReplyTimeoutMs;
    };

    // The options are read once, here; the password is taken as UTF-8.
    DirectoryServerSession(Engine *engine, const QString &dn, const QByteArray &password, QObject *parent);
    DirectoryServerSession(Engine *engine, const QString &dn, const QByteArray &password, QObject *parent,
                           const Timeouts &timeouts);
    ~DirectoryServerSession() override;

    LdapClient *ldapClient() const { return m_ldapClient; }
    const QString &dn() const { return m_dn; }

    // The attributes of the user entry a login found, kept for the synchronisation of that user.
    const QList<LdapAttribute> &ldapAttributes() const { return m_ldapAttributes; }
    void setLdapAttributes(const QList<LdapAttribute> &ldapAttributes);

private:
    void onClientStateChanged();

    Engine *m_engine;
    QString m_dn;
    QByteArray m_password;
    LdapClient *m_ldapClient;
    QList<LdapAttribute> m_ldapAttributes;
};
