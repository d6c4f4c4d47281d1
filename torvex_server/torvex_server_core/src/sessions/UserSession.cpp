/*
 * Keeps the live state of one logged-in client and announces its changes through signals.
 * Construction prepares the key timer and posts the first UDP key for the next event loop turn;
 * from then on each renewal starts the timer for the following one. When the last connection goes,
 * the session either resets its live state and waits for the device or schedules its own deletion.
 * The destructor announces the end first and then closes the connections still bound to the
 * session, after the frames already handed to them.
 */
#include "sessions/UserSession.h"

#include "AesCrypt.h"
#include "Engine.h"
#include "StorageException.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpSendHold.h"
#include "UserEngine.h"
#include "core/UserSessionIdHash.h"
#include "green_timer/GreenTimer.h"
#include "remote_control/RemoteControlAccessKeeper.h"
#include "services/ServerClock.h"
#include "sessions/UserSessionExpirer.h"
#include "sessions/UserSessionPool.h"
#include "svc_video/SvcVideoQualityManager.h"
#include "values/PingTimes.h"

#include <QPointer>
#include <QTimer>
#include <QtDebug>

#include <exception>

// The members are initialised in the order of their declaration, not of this list.
// emptyIntercomSummary() reads m_userId, so m_userId must stay declared before
// m_userIntercomSummary. As the pool is the QObject parent, it also deletes the sessions left when
// it goes itself.
UserSession::UserSession(qint64 userId, const QByteArray &userSessionId, ClientType clientType,
                         const QString &clientDeviceToken, const QString &voIpDeviceToken,
                         const QByteArray &pushNotificationEncryptionKey, bool isClientSignedByProductionCertificate,
                         UserSessionPool *pool)
    : QObject(pool)
    , m_userId(userId)
    , m_userSessionId(userSessionId)
    , m_userSessionIdHash(client_server_protocol::calcUserSessionIdHash(userSessionId))
    , m_createdUtcInMillis(ServerClock::utcMillis())
    , m_clientType(clientType)
    , m_isClientSignedByProductionCertificate(isClientSignedByProductionCertificate)
    , m_pool(pool)
    , m_userIntercomSummary(emptyIntercomSummary())
    , m_clientDeviceToken(clientDeviceToken)
    , m_voIpDeviceToken(voIpDeviceToken)
    , m_pushNotificationEncryptionKey(pushNotificationEncryptionKey)
{
    m_expirer = new UserSessionExpirer(this);

    m_udpCryptKeyRenewalTimer = new GreenTimer(this);
    // Runs once per start: renewUdpCryptKey() starts it again, so each interval of 3600000 ms, one
    // hour, counts from the last renewal.
    m_udpCryptKeyRenewalTimer->setSingleShot(true);
    m_udpCryptKeyRenewalTimer->setInterval(UdpCryptKeyRenewalIntervalInMillis);
    connect(m_udpCryptKeyRenewalTimer, &GreenTimer::timeout, this, &UserSession::renewUdpCryptKey);
    // On the next turn, so that the login response has been built before the key event follows it. Posted to
    // the pool: Qt makes an object that dies with an event pending search the thread's whole event queue, so
    // a pool ending thousands of fresh sessions would take the square of their number.
    QTimer::singleShot(0, pool, [session = QPointer<UserSession>(this)] {
        // The session may have been deleted before this turn came; the QPointer is null then.
        // Until this has run, udpCryptKey() returns an empty key.
        if (session)
            session->renewUdpCryptKey();
    });

    qDebug().nospace() << "UserSession created (userId: " << m_userId << ")";
}

UserSession::~UserSession()
{
    // Sent before anything is taken down, so that receivers can still read the session's state and
    // find its connections.
    emit isAboutToBeDestroyed(this);
    m_remoteControlAccessKeeper.reset();
    // A destructor is noexcept by default, so an exception that got out of it would end the whole
    // server. Everything that reaches into the pool or the storage therefore stays inside this
    // block.
    try {
        if (m_pool)
            closeConnections();
        QString userName;
        // The name is wanted for the log line only; without a pool or an engine it stays empty.
        if (UserEngine *const userEngine = m_pool && m_pool->engine() ? m_pool->engine()->userEngine() : nullptr)
            userName = userEngine->findUserByUserId(m_userId).userName();
        qDebug().noquote() << QStringLiteral("UserSession destroyed for user \"%1\" (%2)")
                                  .arg(userName, m_clientType.name());
    } catch (const StorageException &exception) {
        qCritical().noquote() << "Caught while a UserSession was destroyed:" << exception.toString();
    } catch (const std::exception &exception) {
        qCritical("Exception caught while a UserSession was destroyed: %s", exception.what());
    } catch (...) {
        qCritical("Unknown exception caught while a UserSession was destroyed.");
    }
}

void UserSession::closeConnections() const
{
    TcpConnectionPool *const connectionPool = m_pool->tcpConnectionPool();
    // Looked up by id at the time of closing. If the last connection's end caused the deletion,
    // there is usually nothing left here and the method returns.
    const TcpConnectionList connections = connectionPool->connectionsByUserSessionId(m_userSessionId);
    if (connections.isEmpty())
        return;
    // After what the connections were handed before, the logout response among it: frames held for the turn's
    // COMMIT are let go first, and a connection's worker sends what it was given before it goes.
    QList<QPointer<TcpConnection>> closing(connections.cbegin(), connections.cend());
    // May run after the session is gone, so it captures the list alone and not the session. A
    // connection that has been destroyed in the meantime is a null QPointer, and deleting null
    // does nothing.
    const auto close = [closing = std::move(closing)] {
        for (const QPointer<TcpConnection> &connection : closing)
            delete connection.data();
    };
    // Without a hold no frames are being kept back, so the connections are deleted at once.
    if (TcpSendHold *const hold = connectionPool->sendHold())
        hold->deliver(close);
    else
        close();
}

SvcVideoQualityManager *UserSession::svcVideoQualityManager() const
{
    // Made in a const getter, hence the mutable member and the const_cast. Later calls return the
    // same manager.
    if (!m_svcVideoQualityManager)
        m_svcVideoQualityManager = new SvcVideoQualityManager(const_cast<UserSession *>(this));
    return m_svcVideoQualityManager;
}

RemoteControlAccessKeeper *UserSession::remoteControlAccessKeeper() const
{
    TorvexServerServices *const services = m_pool ? m_pool->serverServices() : nullptr;
    // If the pool has no services yet, nothing is stored and the next call tries again. Callers
    // must be ready for null.
    if (!m_remoteControlAccessKeeper && services)
        m_remoteControlAccessKeeper = std::make_unique<RemoteControlAccessKeeper>(services, m_userSessionId);
    return m_remoteControlAccessKeeper.get();
}

UserSessionView UserSession::view() const
{
    // The copy stays usable after the session has ended, but a token or key set later does not
    // show in it.
    return UserSessionView(m_userId, m_userSessionId, m_clientType, m_clientDeviceToken, m_voIpDeviceToken,
                           m_pushNotificationEncryptionKey, m_isClientSignedByProductionCertificate);
}

const QString &UserSession::callPushNotificationDeviceToken() const
{
    // The same choice as in UserSessionView; the two must be changed together, or a session and
    // its view would name different tokens for one call.
    return m_clientType == ClientType::Android ? m_clientDeviceToken : m_voIpDeviceToken;
}

void UserSession::setIdleState(bool isIdleState)
{
    if (m_isIdleState == isIdleState)
        return;
    // Stored before the signal, as in the other setters, so that receivers reading the session
    // back get the new value. The early return above also stops a receiver that sets the same
    // value again from looping.
    m_isIdleState = isIdleState;
    emit idleStateChanged();
}

void UserSession::setUserSessionSettings(const UserSessionSettings &userSessionSettings)
{
    if (m_userSessionSettings == userSessionSettings)
        return;
    m_userSessionSettings = userSessionSettings;
    emit userSessionSettingsChanged(this);
}

void UserSession::setUserIntercomSummary(const UserIntercomSummary &userIntercomSummary)
{
    if (m_userIntercomSummary == userIntercomSummary)
        return;
    m_userIntercomSummary = userIntercomSummary;
    emit userIntercomSummaryChanged();
}

void UserSession::setVoIpDeviceToken(const QString &voIpDeviceToken)
{
    // By content: a null and an empty text are the same token.
    if (m_voIpDeviceToken.size() == voIpDeviceToken.size() && m_voIpDeviceToken == voIpDeviceToken)
        return;
    m_voIpDeviceToken = voIpDeviceToken;
    emit voIpDeviceTokenChanged(this);
}

void UserSession::setPushNotificationEncryptionKey(const QByteArray &pushNotificationEncryptionKey)
{
    if (m_pushNotificationEncryptionKey.size() == pushNotificationEncryptionKey.size() &&
        m_pushNotificationEncryptionKey == pushNotificationEncryptionKey)
        return;
    m_pushNotificationEncryptionKey = pushNotificationEncryptionKey;
    emit pushNotificationEncryptionKeyChanged(this);
}

void UserSession::appendPingTime(qint16 roundTripTimeInMillis)
{
    PingTimes::appendPingTime(&m_pingTimes, roundTripTimeInMillis);
}

void UserSession::onLastTcpConnectionForThisSessionIsAboutToBeDestroyed()
{
    // Without a connection the session takes part in no intercom.
    setUserIntercomSummary(emptyIntercomSummary());
    // Both resets go through the setters, so listeners hear of them, but only if the values were
    // not already the defaults. They come before the choice below and so apply to sessions that
    // stay as well as to those that end.
    setUserSessionSettings(UserSessionSettings());
    // Only a mobile client with an ordinary device token is kept, since a push can call it back. A
    // mobile client without one ends like a desktop client, even if it has a VoIP token.
    if (m_clientType.isMobile() && !m_clientDeviceToken.isEmpty()) {
        // The round trips were measured over the connection that is going and say nothing about
        // the next one.
        m_pingTimes.clear();
        return;
    }
    qDebug().noquote() << "The" << m_clientType.name()
                       << "client UserSession will be deleted because the last TcpConnection with the client was "
                          "destroyed.";
    // Deferred to the event loop, because the caller is still working with this session and its
    // connection.
    deleteLater();
}

void UserSession::renewUdpCryptKey()
{
    // A failed generation leaves the key empty and is logged by the generator; the next renewal still comes.
    m_udpCryptKey = AesCrypt::generateKey();
    // Started whether or not a key was made, since this call alone keeps the chain of renewals
    // going.
    m_udpCryptKeyRenewalTimer->start();
    // Sent for an empty key too, so receivers must check udpCryptKey() before they use it.
    emit udpCryptKeyChanged(this);
}

UserIntercomSummary UserSession::emptyIntercomSummary() const
{
    // Keeps the user's id with all four lists empty, which makes it comparable with a real summary
    // in setUserIntercomSummary().
    return UserIntercomSummary(m_userId, {}, {}, {}, {});
}
