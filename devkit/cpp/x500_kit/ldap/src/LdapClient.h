#pragma once

#include "LdapAttribute.h"
#include "LdapModifyOption.h"
#include "LdapSearchParameters.h"

#include <QList>
#include <QObject>
#include <QString>

class LdapOperationResult;
class LdapSearchResults;

// An asynchronous LDAP v3 client for one directory server. Nothing blocks: the connection state is reported by
// stateChanged, and every search or change returns a result object that fills in as the server answers.
// An operation called in a state that does not accept it does nothing and returns a null pointer.
class LdapClient : public QObject
{
    Q_OBJECT

public:
    enum State {
        Disconnected = 0,
        Connected = 1,
        Bound = 2,
        BindError = 3,
        ConnectionError = 4, // final for this client object
    };
    Q_ENUM(State)

    static constexpr int DefaultConnectTimeoutMs = 15000;
    static constexpr int DefaultReplyTimeoutMs = 60000;

    // The connect time-out covers name lookup, TCP connect and TLS handshake; the reply time-out is restarted by
    // every message answering a request.
    static LdapClient *create(QObject *parent, int connectTimeoutMs = DefaultConnectTimeoutMs,
                              int replyTimeoutMs = DefaultReplyTimeoutMs);

    // Accepted while Disconnected.
    virtual void connect(const QString &host, quint16 port, bool tls) = 0;
    // Simple bind; accepted while Connected. An empty password is refused without sending anything.
    virtual void bind(const QString &dn, const QString &password) = 0;
    // Accepted while Bound; the state becomes Connected.
    virtual void unbind() = 0;
    // The rest are accepted while Bound; the result objects are children of the client.
    virtual LdapSearchResults *search(const LdapSearchParameters &parameters) = 0;
    virtual LdapOperationResult *add(const QString &dn, const QList<LdapAttribute> &attributes) = 0;
    virtual LdapOperationResult *remove(const QString &dn) = 0;
    virtual LdapOperationResult *compare(const QString &dn, const QString &attributeDesc,
                                         const QByteArray &assertionValue) = 0;
    virtual LdapOperationResult *modifyDN(const QString &dn, const QString &newRdn, bool deleteOldRdn,
                                          const QString &newSuperior) = 0;
    virtual LdapOperationResult *modify(const QString &dn, const QList<LdapModifyOption> &changes) = 0;
    virtual State state() const = 0;

signals:
    // Emitted after every change of the state, never without one.
    void stateChanged();

protected:
    explicit LdapClient(QObject *parent);
};
