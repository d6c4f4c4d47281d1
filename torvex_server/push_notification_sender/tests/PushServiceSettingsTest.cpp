/*
 * Checks how the push settings are read from environment variables: the defaults, the replacements
 * and a time-out that cannot be used. The environment belongs to the whole process, so the fixture
 * clears its variables before and after each test. Tests set variables first and call
 * fromEnvironment afterwards.
 */
#include "PushServiceSettings.h"

#include "LogCapture.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// clear unsets just these names, so a variable that a test sets must be listed here or its value
// leaks into later tests.
const char *const kPushSettingVariables[] = {
    "TORVEX_APNS_PRODUCTION_URL", "TORVEX_APNS_SANDBOX_URL", "TORVEX_APNS_TOPIC",   "TORVEX_FCM_URL",
    "TORVEX_FCM_PROJECT_ID",      "TORVEX_PUSH_TOKEN_URL",   "TORVEX_PUSH_CA_FILE", "TORVEX_PUSH_TIMEOUT_MS",
};

class PushServiceSettingsTest : public testing::Test
{
protected:
    // Clearing at the start as well removes values inherited from the shell that runs the tests.
    PushServiceSettingsTest() { clear(); }
    ~PushServiceSettingsTest() override { clear(); }

    static void clear()
    {
        for (const char *name : kPushSettingVariables)
            qunsetenv(name);
    }
};

TEST_F(PushServiceSettingsTest, UnsetEnvironmentGivesThePublicOriginsAndEmptyRest)
{
    const PushServiceSettings settings = PushServiceSettings::fromEnvironment();
    EXPECT_FALSE(settings.isNull());
    EXPECT_EQ(settings.m_apnsProductionUrl, QStringLiteral("https://api.push.apple.com"));
    EXPECT_EQ(settings.m_apnsSandboxUrl, QStringLiteral("https://api.sandbox.push.apple.com"));
    EXPECT_EQ(settings.m_fcmUrl, QStringLiteral("https://fcm.googleapis.com"));
    EXPECT_TRUE(settings.m_apnsTopic.isEmpty());
    EXPECT_TRUE(settings.m_fcmProjectId.isEmpty());
    EXPECT_TRUE(settings.m_pushTokenUrl.isEmpty());
    EXPECT_TRUE(settings.m_caCertificatesFile.isEmpty());
    EXPECT_EQ(settings.m_requestTimeoutMillis, 30000);
    EXPECT_EQ(settings, PushServiceSettings::defaults());
}

TEST_F(PushServiceSettingsTest, EveryVariableReplacesItsField)
{
    qputenv("TORVEX_APNS_PRODUCTION_URL", "https://p:1");
    qputenv("TORVEX_APNS_SANDBOX_URL", "https://s:2");
    qputenv("TORVEX_APNS_TOPIC", "com.example.app");
    qputenv("TORVEX_FCM_URL", "https://f:3");
    qputenv("TORVEX_FCM_PROJECT_ID", "project-9");
    qputenv("TORVEX_PUSH_TOKEN_URL", "https://t:4");
    qputenv("TORVEX_PUSH_CA_FILE", "/etc/ca.pem");
    qputenv("TORVEX_PUSH_TIMEOUT_MS", "1500");
    const PushServiceSettings settings = PushServiceSettings::fromEnvironment();
    // Each variable has a value of its own, so two fields read from each other's variable would
    // show in the text.
    EXPECT_EQ(settings.toString(),
              QStringLiteral("PushServiceSettings[m_apnsProductionUrl=https://p:1, m_apnsSandboxUrl=https://s:2, "
                             "m_apnsTopic=com.example.app, m_fcmUrl=https://f:3, m_fcmProjectId=project-9, "
                             "m_pushTokenUrl=https://t:4, m_caCertificatesFile=/etc/ca.pem, "
                             "m_requestTimeoutMillis=1500]"));
}

TEST_F(PushServiceSettingsTest, TimeOutThatIsNoPositiveNumberKeepsTheDefault)
{
    // The first two are numbers but not positive, the last two are no numbers. An empty value
    // counts as a bad one and warns too.
    for (const char *text : {"0", "-5", "soon", ""}) {
        qputenv("TORVEX_PUSH_TIMEOUT_MS", text);
        // A new capture for each value makes the count below exactly one warning per value, not a
        // running total.
        LogCapture capture;
        EXPECT_EQ(PushServiceSettings::fromEnvironment().m_requestTimeoutMillis, 30000) << text;
        EXPECT_EQ(capture.count(QtWarningMsg), 1) << text;
    }
}

} // namespace
