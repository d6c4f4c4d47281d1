#pragma once

#include "FakePushNotificationEngine.h"
#include "LogCapture.h"
#include "PushServiceSettings.h"
#include "PushServiceStandIn.h"
#include "PushTestClock.h"

#include <QObject>

#include <gtest/gtest.h>

// Stand-ins for the push-token service (HTTPS), the APNs production and sandbox endpoints (HTTP/2) and FCM
// (HTTPS), started once per test suite, with settings that reach them and trust their CA.
class PushServicesFixture : public testing::Test
{
public:
    static const QByteArray kContentKey;

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    PushServicesFixture();

    static PushServiceSettings settings();
    // Requests that the object's network access managers have open now.
    static int openRequests(const QObject *object);
    // Waits until the object has no request open.
    static bool waitUntilIdle(const QObject *object);
    // Waits until the stand-in has count more requests than when the test began.
    bool waitForNewRequests(PushServiceStandIn *standIn, int count);
    QList<QJsonObject> newRequests(PushServiceStandIn *standIn);
    // Log lines above Debug.
    QStringList problemLines() const;
    // Fails the test for any captured line holding a bearer token, device token or key.
    void expectNoSecretLogged(const QStringList &secrets) const;

    static const QString kApnsBearerToken;
    static const QString kFcmBearerToken;
    static const QString kTopic;
    static const QString kProjectId;

    static PushServiceStandIn *s_tokenService;
    static PushServiceStandIn *s_apnsProduction;
    static PushServiceStandIn *s_apnsSandbox;
    static PushServiceStandIn *s_fcm;

    PushTestClock m_clock;
    FakePushNotificationEngine m_engine{true};
    LogCapture m_capture;
    QHash<PushServiceStandIn *, int> m_requestsBefore;
};
