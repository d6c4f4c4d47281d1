/*
 * Drives one LDAP connection as a state machine. A ready socket makes it Connected, a successful
 * bind answer makes it Bound, and the directory operations are sent only while Bound. Requests
 * leave through send, which numbers them; the result objects are given that number. Incoming
 * octets collect in m_buffer, and readMessage delivers one message per turn through
 * newLDAPMessage, to which the client itself listens for the bind answer. A broken connection ends
 * in failConnection.
 */
#include "LDAPClientImpl.h"

#include "LDAPMessageAddRequest.h"
#include "LDAPMessageBindRequest.h"
#include "LDAPMessageBindResponse.h"
#include "LDAPMessageCompareRequest.h"
#include "LDAPMessageDeleteRequest.h"
#include "LDAPMessageModifyDNRequest.h"
#include "LDAPMessageModifyRequest.h"
#include "LDAPMessageSearchRequest.h"
#include "LDAPMessageUnbindRequest.h"
#include "LDAPOperationResultImpl.h"
#include "LDAPSearchResultsImpl.h"
#include "LDAPSocket.h"

#include "Asn1ArgList.h"

#include <QDebug>

#include <climits>

namespace ldap_impl {

namespace {

// The identifier of a search result reference, which this client does not follow.
constexpr char kLdapSearchReferenceOctet = char(0x73);

// The socket is read this much at a time, and only while the buffer holds no whole message: the rest of a large
// answer waits in the socket's own buffer instead of being copied on into one ever larger buffer here.
constexpr qint64 kLdapSocketReadSize = 64 * 1024;

} // namespace

LDAPClientImpl::LDAPClientImpl(QObject *parent, int connectTimeoutMs, int replyTimeoutMs)
    : LdapClient(parent),
      m_socket(new LDAPSocket(connectTimeoutMs, this)),
      m_connectTimeoutMs(connectTimeoutMs),
      m_replyTimeoutMs(replyTimeoutMs)
{
    // Connected in the constructor, so this slot runs ahead of receivers that connect directly
    // later: they see the state already updated by a bind answer.
    QObject::connect(this, &LDAPClientImpl::newLDAPMessage, this, &LDAPClientImpl::onNewLDAPMessage);
    m_bindTimer.setSingleShot(true);
    m_bindTimer.setInterval(replyTimeoutMs);
    QObject::connect(&m_bindTimer, &QTimer::timeout, this, &LDAPClientImpl::onBindTimeout);
    // A zero interval times out once per turn of the event loop: a large answer is read one message per turn
    // without posting an event, and waking the loop, for each of them.
    m_readTimer.setInterval(0);
    QObject::connect(&m_readTimer, &QTimer::timeout, this, &LDAPClientImpl::onScheduledRead);
}

void LDAPClientImpl::connect(const QString &host, quint16 port, bool tls)
{
    // The state stays Disconnected until the socket is ready, so a second call before then
    // replaces the attempt in progress. After ConnectionError the call does nothing.
    if (m_state != Disconnected)
        return;
    if (port == 389 && tls)
        qWarning() << "You set LDAP port 389 AND using SSL, double check that you NEED SSL for this port.";
    if (port == 636 && !tls)
        qWarning() << "You set LDAP port 636 AND NOT using SSL, double check that you DON'T NEED SSL for this port.";
    // This may run inside a handler of the old socket's own signals, so it goes only once control is back.
    QObject::disconnect(m_socket, nullptr, this, nullptr);
    m_socket->deleteLater();
    m_socket = new LDAPSocket(m_connectTimeoutMs, this);
    m_buffer.clear();
    // With TLS the client waits for encrypted, not connected: bind is refused until the handshake
    // is done, so the password cannot leave before it.
    QObject::connect(m_socket, tls ? &QSslSocket::encrypted : &QAbstractSocket::connected, this,
                     &LDAPClientImpl::onSocketReady);
    QObject::connect(m_socket, &QAbstractSocket::errorOccurred, this, &LDAPClientImpl::onSocketError);
    QObject::connect(m_socket, &QAbstractSocket::disconnected, this, &LDAPClientImpl::onSocketDisconnected);
    QObject::connect(m_socket, &QIODevice::readyRead, this, &LDAPClientImpl::onSocketReadyRead);
    m_socket->connectToServer(host, port, tls);
}

void LDAPClientImpl::bind(const QString &dn, const QString &password)
{
    if (m_state != Connected)
        return;
    if (password.isEmpty()) {
        // The server would take it for an anonymous bind and report success.
        qWarning().noquote() << "LDAP bind with an empty password refused, DN: " + dn + ", connection: "
                + m_socket->peerText();
        // Reported on a later turn, so the caller gets control back before stateChanged, as with a
        // real answer. The state is checked again because the connection may have ended meanwhile;
        // with this as context the call is dropped if the client is destroyed.
        QTimer::singleShot(0, this, [this] {
            if (m_state == Connected)
                setState(BindError);
        });
        return;
    }
    if (!m_socket->isEncrypted()) {
        qWarning().noquote() << "LDAP simple bind without TLS, the password travels unencrypted, connection: "
                + m_socket->peerText();
    }
    send<LDAPMessageBindRequest>(dn, password);
    m_bindTimer.start();
}

void LDAPClientImpl::unbind()
{
    if (m_state != Bound)
        return;
    // LDAP defines no answer to an unbind, so the state changes at once.
    send<LDAPMessageUnbindRequest>();
    setState(Connected);
}

LdapSearchResults *LDAPClientImpl::search(const LdapSearchParameters &parameters)
{
    if (m_state != Bound)
        return nullptr;
    // The request is written first because the results object needs the ID that send returns.
    return new LDAPSearchResultsImpl(this, send<LDAPMessageSearchRequest>(parameters), parameters);
}

LdapOperationResult *LDAPClientImpl::add(const QString &dn, const QList<LdapAttribute> &attributes)
{
    if (m_state != Bound)
        return nullptr;
    // All attributes are checked before anything is sent: one without values among five refuses
    // the whole add, and no message ID is used up.
    for (const LdapAttribute &attribute : attributes) {
        if (hasEmptyValues(attribute)) {
            qCritical().noquote()
                << "Can't do LDAP Add operation with empty LdapAttribute values, LdapAttribute name: "
                    + attribute.type();
            return nullptr;
        }
    }
    return new LDAPOperationResultImpl(this, send<LDAPMessageAddRequest>(dn, attributes), "add");
}

LdapOperationResult *LDAPClientImpl::remove(const QString &dn)
{
    if (m_state != Bound)
        return nullptr;
    return new LDAPOperationResultImpl(this, send<LDAPMessageDeleteRequest>(dn), "delete");
}

LdapOperationResult *LDAPClientImpl::compare(const QString &dn, const QString &attributeDesc,
                                             const QByteArray &assertionValue)
{
    if (m_state != Bound)
        return nullptr;
    return new LDAPOperationResultImpl(
        this, send<LDAPMessageCompareRequest>(dn, attributeDesc, assertionValue), "compare");
}

LdapOperationResult *LDAPClientImpl::modifyDN(const QString &dn, const QString &newRdn, bool deleteOldRdn,
                                              const QString &newSuperior)
{
    if (m_state != Bound)
        return nullptr;
    return new LDAPOperationResultImpl(
        this, send<LDAPMessageModifyDNRequest>(dn, newRdn, deleteOldRdn, newSuperior), "modify DN");
}

LdapOperationResult *LDAPClientImpl::modify(const QString &dn, const QList<LdapModifyOption> &changes)
{
    if (m_state != Bound)
        return nullptr;
    // The check ignores the kind of change, so any change without values refuses the whole
    // request.
    for (const LdapModifyOption &change : changes) {
        if (hasEmptyValues(change.attribute())) {
            qCritical().noquote()
                << "Can't do LDAP MODIFY operation with empty LdapAttribute values, LdapAttribute name: "
                    + change.attribute().type();
            return nullptr;
        }
    }
    return new LDAPOperationResultImpl(this, send<LDAPMessageModifyRequest>(dn, changes), "modify");
}

// Defined here and not in the header, so only this file can instantiate it. The ID is taken even
// if the write fails, and is not given back.
template <typename Request, typename... Args>
int LDAPClientImpl::send(Args &&...args)
{
    const int messageId = takeMessageId();
    const Request request(messageId, std::forward<Args>(args)...);
    m_socket->write(LDAPMessageEnvelope::fromMessage(request).toByteArray());
    return messageId;
}

// IDs run from 1 to INT_MAX and then start at 1 again: 2147483647 is followed by 1. Adding 1 there
// would overflow, and 0 is skipped because LDAP reserves it for unsolicited notifications.
int LDAPClientImpl::takeMessageId()
{
    const int messageId = m_nextMessageId;
    m_nextMessageId = messageId == INT_MAX ? 1 : messageId + 1;
    return messageId;
}

// Setting the same state again emits nothing. The member changes before the signal, so handlers
// read the new state.
void LDAPClientImpl::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

// Emits stateChanged last, when the timer, socket signals and buffer are already dealt with. The
// read timer may still be running; onScheduledRead stops it on its next turn.
void LDAPClientImpl::failConnection()
{
    if (m_state == ConnectionError)
        return;
    m_state = ConnectionError;
    m_bindTimer.stop();
    QObject::disconnect(m_socket, nullptr, nullptr, nullptr);
    m_buffer.clear();
    emit stateChanged();
}

void LDAPClientImpl::onBindTimeout()
{
    qWarning().noquote() << "LDAP bind got no answer within " + QString::number(m_replyTimeoutMs)
            + " ms, connection: " + m_socket->peerText();
    // This must precede abort: it cuts the socket's signals, so the disconnected signal that abort
    // may emit cannot turn ConnectionError into Disconnected.
    failConnection();
    m_socket->abort();
}

// Tests the list, not its items: an attribute with a single zero-length value passes.
bool LDAPClientImpl::hasEmptyValues(const LdapAttribute &attribute)
{
    return attribute.values().isEmpty();
}

bool LDAPClientImpl::isSearchReference(const QByteArray &content)
{
    // The operation is taken with its identifier in front, so the first octet tells its kind: 0x73
    // is APPLICATION class (0x40), constructed (0x20), tag number 19.
    Asn1ArgList elements;
    QByteArray operation;
    return Asn1ArgList::fromByteArray(content, &elements) && elements.getElement(1, true, &operation)
        && operation.startsWith(kLdapSearchReferenceOctet);
}

void LDAPClientImpl::onSocketReady()
{
    setState(Connected);
}

void LDAPClientImpl::onSocketError(QAbstractSocket::SocketError error)
{
    // Qt reports a peer closing an open connection as an error, then as the disconnection it is: the state
    // becomes Disconnected, and the client may connect again. Before the connection is up it is a failure.
    if (error == QAbstractSocket::RemoteHostClosedError && m_state != Disconnected)
        return;
    failConnection();
}

void LDAPClientImpl::onSocketDisconnected()
{
    // Without this, a bind still waiting would time out later and turn Disconnected into
    // ConnectionError, after which connect does nothing.
    m_bindTimer.stop();
    m_buffer.clear();
    setState(Disconnected);
}

void LDAPClientImpl::onSocketReadyRead()
{
    // Passes no octets: the call only starts readMessage, which pulls them from the socket itself.
    receive(QByteArray());
}

void LDAPClientImpl::receive(const QByteArray &octets)
{
    if (m_state == Disconnected || m_state == ConnectionError)
        return;
    m_buffer.append(octets);
    // While the read timer runs, it takes the next message on its own turn.
    if (!m_readTimer.isActive())
        readMessage();
}

// The state is checked here because the connection can end between two turns while the timer runs.
void LDAPClientImpl::onScheduledRead()
{
    if (m_state == Disconnected || m_state == ConnectionError)
        m_readTimer.stop();
    else
        readMessage();
}

void LDAPClientImpl::readMessage()
{
    LDAPMessageEnvelope envelope;
    LDAPReceiveBuffer::Status status = m_buffer.take(&envelope);
    // With 200 KiB waiting and one message filling them, this reads 64, 64, 64 and 8 KiB. If the
    // first read already completes a message, the rest stays in the socket for later turns.
    while (status == LDAPReceiveBuffer::Status::Incomplete && m_socket->bytesAvailable() > 0) {
        m_buffer.append(m_socket->read(qMin(m_socket->bytesAvailable(), kLdapSocketReadSize)));
        status = m_buffer.take(&envelope);
    }
    // Incomplete here means the socket is drained too, so the next readyRead resumes the reading.
    if (status != LDAPReceiveBuffer::Status::Message)
        m_readTimer.stop();
    if (status == LDAPReceiveBuffer::Status::Incomplete)
        return;
    // With a bad header the start of the next message is unknown, so the connection ends.
    // Unreadable content inside a whole envelope, handled below, costs only that message.
    if (status == LDAPReceiveBuffer::Status::Malformed) {
        qCritical().noquote() << "Malformed LDAP message header, connection: " + m_socket->peerText();
        failConnection();
        m_socket->abort();
        return;
    }
    // Octets already waiting cause no new readyRead, so the timer must come back for them. It
    // starts before delivery so that a handler calling receive only appends and does not deliver a
    // second message inside the first.
    if (!m_readTimer.isActive())
        m_readTimer.start();
    // Two failures count as unreadable: no object at all, and an object whose body made it the
    // null message.
    const std::unique_ptr<LDAPMessage> message = LDAPMessage::createFromByteArray(envelope.content());
    if (message && !message->isNull())
        emit newLDAPMessage(*message);
    else if (!isSearchReference(envelope.content()))
        emit unreadableLDAPMessage();
}

void LDAPClientImpl::onNewLDAPMessage(const LDAPMessage &message)
{
    if (message.protocolOpType() != LDAPMessageBindResponse::ProtocolOpType)
        return;
    m_bindTimer.stop();
    // The cast relies on the factory table in LDAPMessage.cpp, which creates an
    // LDAPMessageBindResponse for this type.
    const LdapResult result = static_cast<const LDAPMessageBindResponse &>(message).result();
    // Any code but 0 is a failed bind: 49 (InvalidCredentials) gives BindError, and so does 14
    // (SaslBindInProgress).
    if (result.code().value() != 0) {
        qDebug().noquote() << "LDAP bind error, result: " + result.toString();
        setState(BindError);
    } else {
        setState(Bound);
    }
}

} // namespace ldap_impl
