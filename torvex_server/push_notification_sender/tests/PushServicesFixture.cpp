/*
 * Runs the servers the push tests talk to and marks where each test's requests begin. The servers
 * live for a whole suite and keep their request lists, so the constructor notes each list's
 * length, and waitForNewRequests and newRequests count from there. settings gives the code under
 * test the servers' origins and CA file. An object counts as idle once no QNetworkReply is left
 * below it.
 */
#include "PushServicesFixture.h"

#include "PushTestCertificates.h"
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QNetworkReply>

// The APNs and FCM servers get this key, and PushTestRecords puts the same one into its
// notifications, so both ends agree.
const QByteArray PushServicesFixture::kContentKey =
    QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const QString PushServicesFixture::kApnsBearerToken = QStringLiteral("apns-bearer-7f3c");
const QString PushServicesFixture::kFcmBearerToken = QStringLiteral("fcm-bearer-91ad");
const QString PushServicesFixture::kTopic = QStringLiteral("com.example.torvex");
const QString PushServicesFixture::kProjectId = QStringLiteral("torvex-test");

PushServiceStandIn *PushServicesFixture::s_tokenService = nullptr;
PushServiceStandIn *PushServicesFixture::s_apnsProduction = nullptr;
PushServiceStandIn *PushServicesFixture::s_apnsSandbox = nullptr;
PushServiceStandIn *PushServicesFixture::s_fcm = nullptr;

// googletest calls this for each suite built on the fixture, so each suite starts its own four
// servers.
void PushServicesFixture::SetUpTestSuite()
{
    using Protocol = PushServiceStandIn::Protocol;
    s_tokenService = new PushServiceStandIn(Protocol::Https);
    s_apnsProduction = new PushServiceStandIn(Protocol::Http2, kContentKey);
    s_apnsSandbox = new PushServiceStandIn(Protocol::Http2, kContentKey);
    s_fcm = new PushServiceStandIn(Protocol::Https, kContentKey);
}

void PushServicesFixture::TearDownTestSuite()
{
    // Goes through pointers to the static members so that the members themselves become null, not
    // copies of them.
    for (PushServiceStandIn **standIn : {&s_tokenService, &s_apnsProduction, &s_apnsSandbox, &s_fcm}) {
        delete *standIn;
        *standIn = nullptr;
    }
}

PushServicesFixture::PushServicesFixture()
{
    // The first arg call fills %1 and %2, the second both places of %3. The expiry is in seconds:
    // a clock at 1800000000000 ms gives 1800003600, one hour ahead. m_clock is built before this
    // body runs, so now is already set.
    s_tokenService->setReply(200, QStringLiteral(R"({"tokens": {"apns": {"access_token": "%1", "expiration_time": %3},
                                                                  "fcm": {"access_token": "%2", "expiration_time": %3}}})")
                                      .arg(kApnsBearerToken, kFcmBearerToken)
                                      .arg(PushTestClock::now() / 1000 + 3600)
                                      .toUtf8());
    for (PushServiceStandIn *standIn : {s_apnsProduction, s_apnsSandbox, s_fcm}) {
        // Undoes any reply that an earlier test of the suite has set.
        standIn->setReply(200);
        m_requestsBefore.insert(standIn, int(standIn->requests().size()));
    }
    m_requestsBefore.insert(s_tokenService, int(s_tokenService->requests().size()));
}

PushServiceSettings PushServicesFixture::settings()
{
    PushServiceSettings settings = PushServiceSettings::defaults();
    settings.m_apnsProductionUrl = s_apnsProduction->origin();
    settings.m_apnsSandboxUrl = s_apnsSandbox->origin();
    settings.m_apnsTopic = kTopic;
    settings.m_fcmUrl = s_fcm->origin();
    settings.m_fcmProjectId = kProjectId;
    settings.m_pushTokenUrl = s_tokenService->origin();
    settings.m_caCertificatesFile = PushTestCertificates::instance().m_caCertificateFile;
    return settings;
}

int PushServicesFixture::openRequests(const QObject *object)
{
    // findChildren searches all levels, which matters because a reply is a child of its network
    // access manager, not of the object itself.
    return int(object->findChildren<QNetworkReply *>().size());
}

bool PushServicesFixture::waitUntilIdle(const QObject *object)
{
    return waitUntil([object] { return openRequests(object) == 0; }, 20000);
}

bool PushServicesFixture::waitForNewRequests(PushServiceStandIn *standIn, int count)
{
    return standIn->waitForRequests(m_requestsBefore.value(standIn) + count);
}

QList<QJsonObject> PushServicesFixture::newRequests(PushServiceStandIn *standIn)
{
    // With 5 requests noted at the start and 7 now, this returns the last 2.
    return standIn->requests().mid(m_requestsBefore.value(standIn));
}

QStringList PushServicesFixture::problemLines() const
{
    // All warnings come before the critical lines, whatever their order in time. Info lines are
    // left out.
    return m_capture.texts(QtWarningMsg) + m_capture.texts(QtCriticalMsg);
}

void PushServicesFixture::expectNoSecretLogged(const QStringList &secrets) const
{
    for (const QString &line : m_capture.texts()) {
        for (const QString &secret : secrets)
            EXPECT_FALSE(line.contains(secret)) << "secret in: " << line.toStdString();
        // The content key is checked on every call; callers pass just the other secrets.
        EXPECT_FALSE(line.contains(QString::fromLatin1(kContentKey.toHex()))) << line.toStdString();
    }
}
