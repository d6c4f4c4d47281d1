#pragma once

#include <QString>
#include <QtGlobal>

// Where the push services and the push-token service are, and how requests to them are made.
// Origins are written without a trailing slash ("https://host:port").
class PushServiceSettings
{
public:
    // The null record: every text empty.
    PushServiceSettings() = default;

    // The public APNs and FCM origins, the default time-out, everything else empty.
    static PushServiceSettings defaults();
    // The defaults, with each variable that is set replacing its field: TORVEX_APNS_PRODUCTION_URL,
    // TORVEX_APNS_SANDBOX_URL, TORVEX_APNS_TOPIC, TORVEX_FCM_URL, TORVEX_FCM_PROJECT_ID, TORVEX_PUSH_TOKEN_URL,
    // TORVEX_PUSH_CA_FILE, TORVEX_PUSH_TIMEOUT_MS. A time-out that is no positive number keeps the default
    // and is logged.
    static PushServiceSettings fromEnvironment();

    bool isNull() const { return m_isNull; }
    // Whether the push-token service address names a scheme and a host. Without it there are no bearer tokens,
    // so push delivery is off: nothing is sent to any push service.
    bool hasPushTokenService() const;
    QString toString() const;

    bool operator==(const PushServiceSettings &other) const = default;

    static constexpr qint64 kDefaultRequestTimeoutMillis = 30000;

    bool m_isNull = true;
    QString m_apnsProductionUrl;
    QString m_apnsSandboxUrl;
    QString m_apnsTopic;
    QString m_fcmUrl;
    QString m_fcmProjectId;
    QString m_pushTokenUrl;
    // PEM certificates trusted in addition to the process's CA certificates.
    QString m_caCertificatesFile;
    qint64 m_requestTimeoutMillis = kDefaultRequestTimeoutMillis;
};
