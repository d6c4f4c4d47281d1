/*
 * Takes an LDAP client from connection to bind by reacting to its state changes. The constructor
 * starts the connection, the Connected state triggers the bind, and the outcome comes back as a
 * further state change. The session itself only logs that outcome; whoever holds it must listen to
 * the same client to act on it.
 */
#include "directory/DirectoryServerSession.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"

#include <QDebug>

DirectoryServerSession::DirectoryServerSession(Engine *engine, const QString &dn, const QByteArray &password,
                                               QObject *parent)
    : DirectoryServerSession(engine, dn, password, parent, Timeouts())
{
}

DirectoryServerSession::DirectoryServerSession(Engine *engine, const QString &dn, const QByteArray &password,
                                               QObject *parent, const Timeouts &timeouts)
    : QObject(parent)
    , m_engine(engine)
    , m_dn(dn)
    , m_password(password)
    , m_ldapClient(LdapClient::create(this, timeouts.connectTimeoutMs, timeouts.replyTimeoutMs))
{
    // Hooked up before connect() is called, so that a state change raised during that call already
    // reaches the handler and the bind is not missed.
    connect(m_ldapClient, &LdapClient::stateChanged, this, &DirectoryServerSession::onClientStateChanged);
    const DirectoryServerOptions options = m_engine->serverPropertyEngine()->directoryServerOptions();
    m_ldapClient->connect(options.hostPort().host(), options.hostPort().port(), options.isSslEnabled());
}

DirectoryServerSession::~DirectoryServerSession()
{
    // The client closes its connection as it goes, after this object's members are gone: it must not report that.
    QObject::disconnect(m_ldapClient, nullptr, this, nullptr);
}

void DirectoryServerSession::setLdapAttributes(const QList<LdapAttribute> &ldapAttributes)
{
    m_ldapAttributes = ldapAttributes;
}

void DirectoryServerSession::onClientStateChanged()
{
    switch (m_ldapClient->state()) {
    case LdapClient::Connected:
        qDebug().noquote() << "Directory Server binding, DN: " + m_dn;
        // Returns no verdict here: success or refusal arrives in this same handler as Bound or
        // BindError.
        m_ldapClient->bind(m_dn, QString::fromUtf8(m_password));
        break;
    case LdapClient::Bound:
        qDebug().noquote() << "Directory Server binding success, DN: " + m_dn;
        break;
    case LdapClient::BindError:
        qWarning().noquote() << "Directory Server binding failure, DN: " + m_dn;
        break;
    // A lost or failed connection is logged at debug level only, while a refused bind is a
    // warning.
    case LdapClient::Disconnected:
    case LdapClient::ConnectionError:
        qDebug().noquote() << "Directory Server communication failure, DN: " + m_dn;
        break;
    }
}
