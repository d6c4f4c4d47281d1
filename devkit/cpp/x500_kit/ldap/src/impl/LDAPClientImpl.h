#pragma once

#include "LDAPReceiveBuffer.h"
#include "LdapClient.h"

#include <QAbstractSocket>
#include <QTimer>

namespace ldap_impl {

class LDAPMessage;
class LDAPSocket;

class LDAPClientImpl : public LdapClient
{
    Q_OBJECT

public:
    LDAPClientImpl(QObject *parent, int connectTimeoutMs, int replyTimeoutMs);

    void connect(const QString &host, quint16 port, bool tls) override;
    void bind(const QString &dn, const QString &password) override;
    void unbind() override;
    LdapSearchResults *search(const LdapSearchParameters &parameters) override;
    LdapOperationResult *add(const QString &dn, const QList<LdapAttribute> &attributes) override;
    LdapOperationResult *remove(const QString &dn) override;
    LdapOperationResult *compare(const QString &dn, const QString &attributeDesc,
                                 const QByteArray &assertionValue) override;
    LdapOperationResult *modifyDN(const QString &dn, const QString &newRdn, bool deleteOldRdn,
                                  const QString &newSuperior) override;
    LdapOperationResult *modify(const QString &dn, const QList<LdapModifyOption> &changes) override;
    State state() const override { return m_state; }

    int replyTimeoutMs() const { return m_replyTimeoutMs; }
    // Seams for tests and benchmarks: the ID the next request takes; the current socket; octets taken as if the
    // socket had read them.
    void setNextMessageId(int messageId) { m_nextMessageId = messageId; }
    LDAPSocket *socket() const { return m_socket; }
    void receive(const QByteArray &octets);

signals:
    void newLDAPMessage(const ldap_impl::LDAPMessage &message);
    // A whole message arrived that could not be read (a search reference excepted): a search in progress may miss
    // an entry.
    void unreadableLDAPMessage();

private slots:
    void onSocketReady();
    void onSocketError(QAbstractSocket::SocketError error);
    void onSocketDisconnected();
    void onSocketReadyRead();
    void onNewLDAPMessage(const ldap_impl::LDAPMessage &message);

private:
    // Takes an ID and writes the request built with it in one write; returns the ID.
    template <typename Request, typename... Args>
    int send(Args &&...args);
    int takeMessageId();
    void setState(State state);
    // Ends the connection for good: the socket is silenced and aborted and the state becomes ConnectionError.
    void failConnection();
    void onBindTimeout();
    // Takes one message from the buffer, reading the socket while none is whole, and delivers it; the next waits
    // for a later turn of the read timer.
    void readMessage();
    void onScheduledRead();
    static bool isSearchReference(const QByteArray &content);
    static bool hasEmptyValues(const LdapAttribute &attribute);

    State m_state = Disconnected;
    LDAPSocket *m_socket = nullptr;
    LDAPReceiveBuffer m_buffer;
    int m_nextMessageId = 1;
    int m_connectTimeoutMs;
    int m_replyTimeoutMs;
    QTimer m_bindTimer;
    // Runs while the buffer may hold another whole message.
    QTimer m_readTimer;
};

} // namespace ldap_impl
