/*
 * Checks the launcher's registry against a temporary settings store: defaults, stored form,
 * loading, change events and section comparison. Values are loaded when Config::global() first
 * builds the registry, so a test that needs stored values writes them before that call. The
 * registry outlives a test body unless it is deleted, which is why the fixture removes it after
 * each test.
 */
#include "config/Config.h"

#include "config/PathUtil.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "TemporarySettingsStore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The launcher's names, in a store of the test's own.
class ConfigTest : public testing::Test
{
protected:
    // A failed assertion here skips the test body, so no test runs on an invalid store.
    void SetUp() override { ASSERT_TRUE(m_store.isValid()); }

    // Config::global() would otherwise hand the next test this registry with its old values. It
    // goes while m_store, a member, still exists.
    void TearDown() override { delete ApplicationConfig::globalInstanceOrNull(); }

    static void store(const QString &key, const QString &value)
    {
        // The local object writes its pending changes when it is destroyed, so the value is in the
        // store once this function returns.
        QSettings settings;
        settings.setValue(key, value);
    }

    TemporarySettingsStore m_store{"Torvex", "Torvex Server GUI"};
};

TEST_F(ConfigTest, FirstStartHasTheDefaults)
{
    // Capturing starts before the registry is built, so the final count of 0 also covers loading:
    // missing values are normal on a first start and log nothing.
    LogCapture log;
    Config *config = Config::global();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->parent(), QCoreApplication::instance());
    // A second call returns the same object rather than building another.
    EXPECT_EQ(Config::global(), config);

    const GeneralConfig &general = config->generalConfig();
    EXPECT_FALSE(general.m_startAtSystemStartup);
    EXPECT_FALSE(general.m_startMinimized);
    EXPECT_TRUE(general.m_closeToTray);
    EXPECT_TRUE(general.m_showCloseToTrayNotification);
    EXPECT_EQ(general.sectionName(), "general");
    EXPECT_EQ(general.configSectionClassName(), "GeneralConfig");

    const ServerLaunchConfig &launch = config->serverLaunchConfig();
    EXPECT_EQ(launch.m_listenHost, "127.0.0.1");
    EXPECT_EQ(launch.m_listenPort, 7777);
    EXPECT_EQ(launch.m_storageDir, PathUtil::defaultStorageDir());
    EXPECT_EQ(launch.m_otherOptions, "");
    EXPECT_EQ(launch.sectionName(), "server_launch");
    EXPECT_EQ(launch.configSectionClassName(), "ServerLaunchConfig");
    EXPECT_EQ(log.count(), 0);
}

TEST_F(ConfigTest, SavesUnderTheSectionGroupsWithTheMemberNames)
{
    Config *config = Config::global();
    // The accessor returns a const reference, so the change is made on a copy and takes effect
    // only through setCommonConfigSection().
    ServerLaunchConfig launch = config->serverLaunchConfig();
    launch.m_listenPort = 8443;
    launch.m_otherOptions = "--web-root \"/srv/web\"";
    config->setCommonConfigSection(launch);

    QSettings settings;
    // Keys of both sections are expected although only the launch section was changed. The names
    // fix the stored format: group, section name, then member name.
    EXPECT_EQ(settings.allKeys(),
              (QStringList{"common_configs/general/m_closeToTray", "common_configs/general/m_showCloseToTrayNotification",
                           "common_configs/general/m_startAtSystemStartup", "common_configs/general/m_startMinimized",
                           "common_configs/server_launch/m_listenHost", "common_configs/server_launch/m_listenPort",
                           "common_configs/server_launch/m_otherOptions", "common_configs/server_launch/m_storageDir"}));
    // Switches are stored as upper-case words, not as 1 and 0.
    EXPECT_EQ(settings.value("common_configs/general/m_closeToTray").toString(), "TRUE");
    EXPECT_EQ(settings.value("common_configs/general/m_startMinimized").toString(), "FALSE");
    EXPECT_EQ(settings.value("common_configs/server_launch/m_listenPort").toString(), "8443");
    EXPECT_EQ(settings.value("common_configs/server_launch/m_otherOptions").toString(), "--web-root \"/srv/web\"");
}

TEST_F(ConfigTest, LoadsStoredValues)
{
    store("common_configs/general/m_startAtSystemStartup", "TRUE");
    // Lower case is read as well, although saving writes "FALSE".
    store("common_configs/general/m_closeToTray", "false");
    store("common_configs/server_launch/m_listenHost", "0.0.0.0");
    // The largest port that a quint16 holds; the next test stores the value one above it.
    store("common_configs/server_launch/m_listenPort", "65535");
    store("common_configs/server_launch/m_storageDir", "/srv/torvex");
    store("common_configs/server_launch/m_otherOptions", "--cloud");
    const Config *config = Config::global();
    EXPECT_TRUE(config->generalConfig().m_startAtSystemStartup);
    EXPECT_FALSE(config->generalConfig().m_closeToTray);
    // This key was not stored, so its default of true shows that a partly filled section still
    // loads.
    EXPECT_TRUE(config->generalConfig().m_showCloseToTrayNotification);
    EXPECT_EQ(config->serverLaunchConfig().m_listenHost, "0.0.0.0");
    EXPECT_EQ(config->serverLaunchConfig().m_listenPort, 65535);
    EXPECT_EQ(config->serverLaunchConfig().m_storageDir, "/srv/torvex");
    EXPECT_EQ(config->serverLaunchConfig().m_otherOptions, "--cloud");
}

TEST_F(ConfigTest, AnUnreadablePortGivesTheDefaultWithOneLine)
{
    store("common_configs/server_launch/m_listenPort", "65536");
    // Must precede Config::global(), since the port is parsed while the registry is built.
    LogCapture log;
    EXPECT_EQ(Config::global()->serverLaunchConfig().m_listenPort, 7777);
    // The text is compared exactly, including the doubled spaces around the type name.
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{"Cannot parse string \"65536\" as  quint16  (found by name \"m_listenPort\" ); Default value "
                          "will be returned: 7777 ."});
    EXPECT_EQ(log.count(), 1);
}

TEST_F(ConfigTest, AChangedSwitchIsAnnouncedWithTheOldValue)
{
    Config *config = Config::global();
    // The spy is connected before the change so that the announcement cannot be missed.
    QSignalSpy spy(config, &ApplicationConfig::configUpdated);
    GeneralConfig general = config->generalConfig();
    general.m_startAtSystemStartup = true;
    config->setCommonConfigSection(general);
    // wait() counts only signals that arrive while it runs, so this passes only if the
    // announcement comes later through the event loop, not from within setCommonConfigSection().
    ASSERT_TRUE(spy.wait(5000));
    // The event carries both lists, so a receiver can tell which switch changed: here false in the
    // old list and true in the new one.
    const auto event = spy.at(0).at(0).value<ConfigUpdatedEvent>();
    EXPECT_FALSE(GeneralConfig::getFrom(event.oldCommonConfigSections()).m_startAtSystemStartup);
    EXPECT_TRUE(GeneralConfig::getFrom(event.newCommonConfigSections()).m_startAtSystemStartup);
}

TEST_F(ConfigTest, ADestroyedRegistryIsMadeAgainWithTheStoredValues)
{
    Config *config = Config::global();
    GeneralConfig general = config->generalConfig();
    general.m_startMinimized = true;
    config->setCommonConfigSection(general);
    // Deleted without returning to the event loop, so the change must already have been saved or
    // be saved by the destruction itself.
    delete config;
    EXPECT_EQ(ApplicationConfig::globalInstanceOrNull(), nullptr);
    // The guarded pointer inside Config::global() is null by now, which makes this call build and
    // load a new registry.
    Config *again = Config::global();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->generalConfig().m_startMinimized);
}

TEST_F(ConfigTest, GetFromAListWithoutTheSectionGivesDefaults)
{
    LogCapture log;
    const ConfigSections sections({new GeneralConfig});
    // The lookup still returns a usable section with default values, and logs the class name it
    // looked for.
    const ServerLaunchConfig &launch = ServerLaunchConfig::getFrom(sections);
    EXPECT_EQ(launch.m_listenPort, 7777);
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{"\"ConfigSection not found by configSectionClassName=ServerLaunchConfig\""});
}

TEST_F(ConfigTest, SectionsCompareMembersOnly)
{
    ServerLaunchConfig first;
    ServerLaunchConfig second;
    EXPECT_TRUE(first.equals(second));
    // The unary plus turns each lambda into a plain function pointer. The lambdas have distinct
    // types, and a braced list needs one common type.
    for (auto change : {+[](ServerLaunchConfig &c) { c.m_listenHost = "::1"; },
                        +[](ServerLaunchConfig &c) { c.m_listenPort = 1; },
                        +[](ServerLaunchConfig &c) { c.m_storageDir = "/x"; },
                        +[](ServerLaunchConfig &c) { c.m_otherOptions = "-x"; }}) {
        // Starts from the defaults each round, so it differs from first in one member only; a
        // member left out of memberValues() would compare equal here.
        ServerLaunchConfig changed;
        change(changed);
        EXPECT_FALSE(changed.equals(first));
        second.copyFrom(changed);
        EXPECT_TRUE(second.equals(changed));
        EXPECT_TRUE(second.toNode() == changed.toNode());
    }
    GeneralConfig general;
    general.m_showCloseToTrayNotification = false;
    EXPECT_FALSE(general.equals(GeneralConfig()));
    // Sections of different classes compare unequal.
    EXPECT_FALSE(general.equals(first));
}

} // namespace
