#pragma once

#include "enums/ClientType.h"
#include "services/UserSessionView.h"
#include "values/UserIntercomSummary.h"
#include "values/UserSessionSettings.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class GreenTimer;
class RemoteControlAccessKeeper;
class SvcVideoQualityManager;
class UserSessionExpirer;
class UserSessionPool;

// One logged-in client: its user, its device kind, how pushes reach the device, its UDP key and the live state
// that request handlers and the server's components read and change. It outlives its connections: mobile
// sessions wait for the device to come back and Web API sessions never have one. Created and owned by the
// pool; ended with deleteLater, so no handler holding it sees it go.
class UserSession : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 UdpCryptKeyRenewalIntervalInMillis = 3600000;

    // The pool is the parent and gives the session its connections, engine and time-outs.
    UserSession(qint64 userId, const QByteArray &userSessionId, ClientType clientType,
                const QString &clientDeviceToken, const QString &voIpDeviceToken,
                const QByteArray &pushNotificationEncryptionKey, bool isClientSignedByProductionCertificate,
                UserSessionPool *pool);
    // Throws nothing.
    ~UserSession() override;

    qint64 userId() const { return m_userId; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }
    qint64 createdUtcInMillis() const { return m_createdUtcInMillis; }
    ClientType clientType() const { return m_clientType; }
    bool isClientSignedByProductionCertificate() const { return m_isClientSignedByProductionCertificate; }
    UserSessionPool *pool() const { return m_pool; }
    UserSessionExpirer *expirer() const { return m_expirer; }
    // Made on first use: most sessions never take part in a video call or a remote control.
    SvcVideoQualityManager *svcVideoQualityManager() const;
    // Made on first use as well; null while the pool has no server services to give it.
    RemoteControlAccessKeeper *remoteControlAccessKeeper() const;
    const UserSessionSettings &userSessionSettings() const { return m_userSessionSettings; }
    bool isIdleState() const { return m_isIdleState; }
    const UserIntercomSummary &userIntercomSummary() const { return m_userIntercomSummary; }
    const QList<qint16> &pingTimes() const { return m_pingTimes; }
    const QString &clientDeviceToken() const { return m_clientDeviceToken; }
    const QString &voIpDeviceToken() const { return m_voIpDeviceToken; }
    const QByteArray &pushNotificationEncryptionKey() const { return m_pushNotificationEncryptionKey; }
    const QByteArray &udpCryptKey() const { return m_udpCryptKey; }

    // What calls, remote control and push texts read of the session, as a copy.
    UserSessionView view() const;

    // Android takes call pushes on its ordinary token; every other kind on its VoIP token.
    const QString &callPushNotificationDeviceToken() const;

    // Each setter stores and announces only a value that differs from the current one.
    void setIdleState(bool isIdleState);
    void setUserSessionSettings(const UserSessionSettings &userSessionSettings);
    void setUserIntercomSummary(const UserIntercomSummary &userIntercomSummary);
    void setVoIpDeviceToken(const QString &voIpDeviceToken);
    void setPushNotificationEncryptionKey(const QByteArray &pushNotificationEncryptionKey);
    void appendPingTime(qint16 roundTripTimeInMillis);

    // Called by the pool when the last connection bound to the session is about to go.
    void onLastTcpConnectionForThisSessionIsAboutToBeDestroyed();

signals:
    void isAboutToBeDestroyed(UserSession *session);
    void idleStateChanged();
    void userIntercomSummaryChanged();
    void userSessionSettingsChanged(UserSession *session);
    void udpCryptKeyChanged(UserSession *session);
    // Declared for completeness: the client device token is fixed at construction.
    void clientDeviceTokenChanged(UserSession *session);
    void voIpDeviceTokenChanged(UserSession *session);
    void pushNotificationEncryptionKeyChanged(UserSession *session);

private:
    // Deletes every connection bound to the session once what was handed to them before has gone out.
    void closeConnections() const;
    void renewUdpCryptKey();
    UserIntercomSummary emptyIntercomSummary() const;

    const qint64 m_userId;
    const QByteArray m_userSessionId;
    const QByteArray m_userSessionIdHash;
    const qint64 m_createdUtcInMillis;
    const ClientType m_clientType;
    const bool m_isClientSignedByProductionCertificate;
    UserSessionPool *const m_pool;
    UserSessionExpirer *m_expirer = nullptr;
    mutable SvcVideoQualityManager *m_svcVideoQualityManager = nullptr;
    // Owned without a Qt parent; one made late in the destructor still goes with the member.
    mutable std::unique_ptr<RemoteControlAccessKeeper> m_remoteControlAccessKeeper;
    UserSessionSettings m_userSessionSettings;
    bool m_isIdleState = false;
    UserIntercomSummary m_userIntercomSummary;
    QList<qint16> m_pingTimes;
    const QString m_clientDeviceToken;
    QString m_voIpDeviceToken;
    QByteArray m_pushNotificationEncryptionKey;
    QByteArray m_udpCryptKey;
    GreenTimer *m_udpCryptKeyRenewalTimer = nullptr;
};
