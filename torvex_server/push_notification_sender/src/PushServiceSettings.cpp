/*
 * Builds the settings in two layers, fixed defaults first and the environment on top, so a
 * variable that is not set leaves its default in place. Nothing is cached here: fromEnvironment
 * reads the variables again on each call. The time-out is the one value checked while reading; the
 * push-token address is judged when hasPushTokenService is called.
 */
#include "PushServiceSettings.h"

#include "prime/DebugStringBuilder.h"

#include <QUrl>
#include <QtDebug>

namespace {

// Tests whether the variable is set, not whether it has text, so a variable set to nothing still
// replaces the default.
void readPushSetting(const char *name, QString *field)
{
    if (qEnvironmentVariableIsSet(name))
        *field = qEnvironmentVariable(name);
}

} // namespace

PushServiceSettings PushServiceSettings::defaults()
{
    PushServiceSettings settings;
    // A default-constructed record is null, so the flag is cleared here; fromEnvironment gets it
    // cleared by starting from these defaults.
    settings.m_isNull = false;
    settings.m_apnsProductionUrl = QStringLiteral("https://api.push.apple.com");
    settings.m_apnsSandboxUrl = QStringLiteral("https://api.sandbox.push.apple.com");
    settings.m_fcmUrl = QStringLiteral("https://fcm.googleapis.com");
    return settings;
}

PushServiceSettings PushServiceSettings::fromEnvironment()
{
    PushServiceSettings settings = defaults();
    readPushSetting("TORVEX_APNS_PRODUCTION_URL", &settings.m_apnsProductionUrl);
    readPushSetting("TORVEX_APNS_SANDBOX_URL", &settings.m_apnsSandboxUrl);
    readPushSetting("TORVEX_APNS_TOPIC", &settings.m_apnsTopic);
    readPushSetting("TORVEX_FCM_URL", &settings.m_fcmUrl);
    readPushSetting("TORVEX_FCM_PROJECT_ID", &settings.m_fcmProjectId);
    readPushSetting("TORVEX_PUSH_TOKEN_URL", &settings.m_pushTokenUrl);
    readPushSetting("TORVEX_PUSH_CA_FILE", &settings.m_caCertificatesFile);
    if (qEnvironmentVariableIsSet("TORVEX_PUSH_TIMEOUT_MS")) {
        const QString text = qEnvironmentVariable("TORVEX_PUSH_TIMEOUT_MS");
        bool ok = false;
        const qint64 timeout = text.toLongLong(&ok);
        // "5000" is accepted, while "0", "-1", "30s" and a number too large for 64 bits leave the
        // default of 30000 and log the text.
        if (ok && timeout > 0)
            settings.m_requestTimeoutMillis = timeout;
        else
            qWarning().noquote() << "Ignoring TORVEX_PUSH_TIMEOUT_MS, not a positive number of milliseconds:" << text;
    }
    return settings;
}

bool PushServiceSettings::hasPushTokenService() const
{
    // Both parts are checked because a parsed address can lack either: "localhost:8080" reads as
    // the scheme "localhost" with no host.
    const QUrl url(m_pushTokenUrl, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

QString PushServiceSettings::toString() const
{
    DebugStringBuilder builder(QStringLiteral("PushServiceSettings"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_apnsProductionUrl"), m_apnsProductionUrl);
    builder.add(QStringLiteral("m_apnsSandboxUrl"), m_apnsSandboxUrl);
    builder.add(QStringLiteral("m_apnsTopic"), m_apnsTopic);
    builder.add(QStringLiteral("m_fcmUrl"), m_fcmUrl);
    builder.add(QStringLiteral("m_fcmProjectId"), m_fcmProjectId);
    builder.add(QStringLiteral("m_pushTokenUrl"), m_pushTokenUrl);
    builder.add(QStringLiteral("m_caCertificatesFile"), m_caCertificatesFile);
    builder.addInt64(QStringLiteral("m_requestTimeoutMillis"), m_requestTimeoutMillis);
    return builder.toString();
}
