/*
 * Tests the settings registry against a temporary settings store: loading, saving, file
 * permissions, announcements and the global instance. Tests either put raw keys into the store and
 * read sections from a registry, or set sections and inspect the stored keys. Announcements arrive
 * through the event loop, so a test has to call processPostedEvents before it can see them or
 * conclude that there are none. The death tests at the end cover calls that end the process.
 */
#include "ApplicationConfig.h"

#include "impl/ConfigUpdatedSignalEmitter.h"

#include "TestSections.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "TemporarySettingsStore.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

using application_config_core_impl::ConfigUpdatedSignalEmitter;

namespace {

class ApplicationConfigTest : public testing::Test
{
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on a
    // store that is not valid.
    void SetUp() override { ASSERT_TRUE(m_store.isValid()); }

    // Builds new sections with default values at each call, so the result also serves as the
    // expected value in comparisons.
    static ConfigSections testSections() { return ConfigSections({new AlphaSection, new BetaSection}); }

    std::unique_ptr<ApplicationConfig> makeRegistry()
    {
        // Registration reads the store, so values that a test wants loaded must be stored before
        // this call.
        auto registry = std::make_unique<ApplicationConfig>();
        registry->registerCommonConfigSections(testSections());
        return registry;
    }

    static void store(const QString &key, const QString &value)
    {
        // The local object writes its change out when it is destroyed at the end of this function.
        QSettings settings;
        settings.setValue(key, value);
    }

    static QStringList storedKeys()
    {
        QSettings settings;
        return settings.allKeys();
    }

    static QString stored(const QString &key)
    {
        QSettings settings;
        return settings.value(key).toString();
    }

    static unsigned modeOf(const QString &path)
    {
        struct stat status{};
        // 01000 lies outside the 0777 mask, so a failed stat can never pass for a real mode.
        return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 01000;
    }

    static void processPostedEvents()
    {
        // This runs the zero timers, whose emitters then call deleteLater. Outside a running event
        // loop processEvents does not carry out such deletions, so the next call delivers them
        // explicitly.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // As a fixture member the store outlives the registries, which are local to the test bodies.
    TemporarySettingsStore m_store{"Torvex Test", "application_config_tests"};
};

TEST_F(ApplicationConfigTest, EmptyStoreGivesDefaultsAndWritesNothing)
{
    auto registry = makeRegistry();
    EXPECT_TRUE(registry->commonConfigSections() == testSections());
    // The absent file shows that registering and loading do not write the defaults back.
    EXPECT_FALSE(QFileInfo::exists(TemporarySettingsStore::settingsFilePath()));
}

TEST_F(ApplicationConfigTest, LoadsStoredValuesAndChildGroups)
{
    // AlphaSection is stored under "zulu" and BetaSection under "alpha": the group follows the
    // section name, not the class. The lower-case "true" also checks that reading ignores case.
    store("common_configs/zulu/m_flag", "true");
    store("common_configs/zulu/m_count", "12");
    store("common_configs/zulu/m_window/m_title", "stored title");
    store("common_configs/alpha/m_text", "stored text");
    auto registry = makeRegistry();
    const AlphaSection &alpha = AlphaSection::getFrom(registry->commonConfigSections());
    EXPECT_TRUE(alpha.m_flag);
    EXPECT_EQ(alpha.m_count, 12);
    EXPECT_EQ(alpha.m_title, "stored title");
    EXPECT_EQ(BetaSection::getFrom(registry->commonConfigSections()).m_text, "stored text");
}

TEST_F(ApplicationConfigTest, AMissingGroupGivesThatSectionsDefaultsOnly)
{
    store("common_configs/alpha/m_text", "stored text");
    auto registry = makeRegistry();
    // AlphaSection's group is absent, and the group present for the other section must not affect
    // it.
    EXPECT_TRUE(AlphaSection::getFrom(registry->commonConfigSections()).equals(AlphaSection()));
    EXPECT_EQ(BetaSection::getFrom(registry->commonConfigSections()).m_text, "stored text");
}

TEST_F(ApplicationConfigTest, RegisteringAKnownClassKeepsItsSectionAndLoadsAll)
{
    auto registry = makeRegistry();
    AlphaSection changed;
    changed.m_count = 5;
    registry->setCommonConfigSection(changed);
    // Stored after the first registration, so only the load done by the second one can pick it up.
    store("common_configs/gamma/m_level", "8");

    auto *otherAlpha = new AlphaSection;
    // This value must be lost, because a section of the class is already registered.
    otherAlpha->m_count = 99;
    registry->registerCommonConfigSections(ConfigSections({otherAlpha, new GammaSection}));

    const ConfigSections &sections = registry->commonConfigSections();
    ASSERT_EQ(sections.size(), 3);
    // The 5 was saved by the setter above and survives the reload of all sections, while the 99 is
    // dropped. The 8 is the stored value in place of GammaSection's default of 3.
    EXPECT_EQ(AlphaSection::getFrom(sections).m_count, 5);
    EXPECT_EQ(GammaSection::getFrom(sections).m_level, 8);
}

TEST_F(ApplicationConfigTest, SavingWritesEverySectionAndDropsKeysNoLongerWritten)
{
    // Both groups get an obsolete key although only AlphaSection changes below, which shows that a
    // save rewrites the unchanged section too.
    store("common_configs/zulu/m_obsolete", "old");
    store("common_configs/alpha/m_obsolete", "old");
    store("other_group/m_kept", "kept");
    auto registry = makeRegistry();
    AlphaSection changed;
    changed.m_flag = true;
    // A comma separates list items in the INI format of QSettings, so this title checks that such
    // text comes back in one piece.
    changed.m_title = "a, b";
    registry->setCommonConfigSection(changed);

    // Both obsolete keys are gone, while the key outside "common_configs" is untouched.
    EXPECT_EQ(storedKeys(), (QStringList{"common_configs/alpha/m_text", "common_configs/zulu/m_count",
                                         "common_configs/zulu/m_flag", "common_configs/zulu/m_window/m_title",
                                         "other_group/m_kept"}));
    EXPECT_EQ(stored("common_configs/zulu/m_flag"), "TRUE");
    // Members left at their defaults are written as well, here the count and, below, BetaSection's
    // text.
    EXPECT_EQ(stored("common_configs/zulu/m_count"), "0");
    EXPECT_EQ(stored("common_configs/zulu/m_window/m_title"), "a, b");
    EXPECT_EQ(stored("common_configs/alpha/m_text"), "beta");
}

TEST_F(ApplicationConfigTest, SavedValuesComeBackInANewRegistry)
{
    AlphaSection changed;
    changed.m_flag = true;
    // The largest number quint16Value accepts.
    changed.m_count = 65535;
    // The line break, quotes, equals sign, semicolon and hash can all carry meaning in an INI
    // file, so they must be escaped on the way out and restored on the way in.
    changed.m_title = "line one\nline two = \"quoted\" ; # not a comment";
    {
        // The inner scope destroys this registry before the next is made, since only one may exist
        // at a time.
        auto registry = makeRegistry();
        registry->setCommonConfigSection(changed);
    }
    auto registry = makeRegistry();
    EXPECT_TRUE(AlphaSection::getFrom(registry->commonConfigSections()).equals(changed));
}

TEST_F(ApplicationConfigTest, TheStoreIsReadableByTheUserOnly)
{
    auto registry = makeRegistry();
    // The first round creates the file and the second saves over an existing one; both must end
    // with the same permissions. The counts differ because setting equal sections would not save
    // at all.
    for (quint16 count : {1, 2}) {
        AlphaSection changed;
        changed.m_count = count;
        registry->setCommonConfigSection(changed);
        const QString file = TemporarySettingsStore::settingsFilePath();
        EXPECT_EQ(modeOf(file), 0600u) << "after save " << count;
        EXPECT_EQ(modeOf(QFileInfo(file).absolutePath()), 0700u) << "after save " << count;
    }
}

TEST_F(ApplicationConfigTest, AnnouncesAChangeFromTheEventLoop)
{
    auto registry = makeRegistry();
    QSignalSpy spy(registry.get(), &ApplicationConfig::configUpdated);
    AlphaSection changed;
    changed.m_flag = true;
    registry->setCommonConfigSection(changed);
    // The setter has returned, but the signal waits for the event loop in an emitter that is a
    // child of the registry.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(registry->findChildren<ConfigUpdatedSignalEmitter *>().size(), 1);

    processPostedEvents();
    ASSERT_EQ(spy.count(), 1);
    // The first index selects the emission, the second its argument.
    const auto event = spy.at(0).at(0).value<ConfigUpdatedEvent>();
    EXPECT_EQ(event.source(), registry.get());
    EXPECT_TRUE(event.oldCommonConfigSections() == testSections());
    EXPECT_TRUE(AlphaSection::getFrom(event.newCommonConfigSections()).m_flag);
    // The emitter has deleted itself; this holds only because processPostedEvents also delivers
    // deferred deletions.
    EXPECT_EQ(registry->findChildren<ConfigUpdatedSignalEmitter *>().size(), 0);
}

TEST_F(ApplicationConfigTest, TwoChangesInOneTurnGiveTwoSignalsEachWithItsOwnOldValues)
{
    auto registry = makeRegistry();
    QList<ConfigUpdatedEvent> events;
    QObject::connect(registry.get(), &ApplicationConfig::configUpdated, registry.get(),
            [&events](const ConfigUpdatedEvent &event) { events.append(event); });
    AlphaSection changed;
    changed.m_flag = true;
    registry->setCommonConfigSection(changed);
    // The flag stays true from the first change, so the second one starts from flag true and count
    // 0.
    changed.m_count = 3;
    registry->setCommonConfigSection(changed);
    EXPECT_TRUE(events.isEmpty());

    processPostedEvents();
    ASSERT_EQ(events.size(), 2);
    EXPECT_FALSE(AlphaSection::getFrom(events.at(0).oldCommonConfigSections()).m_flag);
    EXPECT_TRUE(AlphaSection::getFrom(events.at(1).oldCommonConfigSections()).m_flag);
    EXPECT_EQ(AlphaSection::getFrom(events.at(1).oldCommonConfigSections()).m_count, 0);
    // The new sections are read from the registry when asked for, so even the first event shows
    // the count of 3 from the second change.
    for (const ConfigUpdatedEvent &event : events)
        EXPECT_EQ(AlphaSection::getFrom(event.newCommonConfigSections()).m_count, 3);
}

TEST_F(ApplicationConfigTest, OldSectionsAreCompletedWithClassesRegisteredSinceTheChange)
{
    auto registry = makeRegistry();
    QSignalSpy spy(registry.get(), &ApplicationConfig::configUpdated);
    AlphaSection changed;
    changed.m_flag = true;
    registry->setCommonConfigSection(changed);
    // Registered after the change but before its announcement, so the sections saved with the
    // change do not contain this class.
    registry->registerCommonConfigSections(ConfigSections({new GammaSection}));

    processPostedEvents();
    ASSERT_EQ(spy.count(), 1);
    const auto event = spy.at(0).at(0).value<ConfigUpdatedEvent>();
    const ConfigSections &old = event.oldCommonConfigSections();
    // The two sections from before the change plus GammaSection, which merge takes from the
    // current sections with its default level of 3.
    ASSERT_EQ(old.size(), 3);
    EXPECT_FALSE(AlphaSection::getFrom(old).m_flag);
    EXPECT_EQ(GammaSection::getFrom(old).m_level, 3);
}

TEST_F(ApplicationConfigTest, EqualSectionsAreNeitherSavedNorAnnounced)
{
    auto registry = makeRegistry();
    QSignalSpy spy(registry.get(), &ApplicationConfig::configUpdated);
    // Both setters are tried with values equal to the current ones; the missing file then proves
    // that neither saved.
    registry->setCommonConfigSections(testSections());
    registry->setCommonConfigSection(AlphaSection());
    processPostedEvents();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(TemporarySettingsStore::settingsFilePath()));
}

TEST_F(ApplicationConfigTest, AnUnregisteredSectionIsLoggedAndChangesNothing)
{
    auto registry = makeRegistry();
    QSignalSpy spy(registry.get(), &ApplicationConfig::configUpdated);
    LogCapture log;
    // GammaSection is not among the sections makeRegistry registers, so there is nothing to update
    // and one critical message is the only effect.
    registry->setCommonConfigSection(GammaSection());
    processPostedEvents();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_FALSE(QFileInfo::exists(TemporarySettingsStore::settingsFilePath()));
}

TEST_F(ApplicationConfigTest, NothingIsAnnouncedAfterTheRegistryIsGone)
{
    auto registry = makeRegistry();
    int announced = 0;
    // The listener outlives the registry, so a late signal would still be counted.
    QObject listener;
    QObject::connect(registry.get(), &ApplicationConfig::configUpdated, &listener, [&announced] { ++announced; });
    AlphaSection changed;
    changed.m_flag = true;
    registry->setCommonConfigSection(changed);
    // Deletes the waiting emitter along with its parent, and its timer call is dropped with it.
    registry.reset();
    processPostedEvents();
    EXPECT_EQ(announced, 0);
}

TEST_F(ApplicationConfigTest, GlobalInstanceIsTheRegistryWhileItLives)
{
    EXPECT_EQ(ApplicationConfig::globalInstanceOrNull(), nullptr);
    {
        // The scope ends the registry's life, after which the global pointer must be null again.
        ApplicationConfig registry;
        EXPECT_EQ(ApplicationConfig::globalInstanceOrNull(), &registry);
        EXPECT_EQ(ApplicationConfig::globalInstance(), &registry);
    }
    EXPECT_EQ(ApplicationConfig::globalInstanceOrNull(), nullptr);
}

// The misuse that ends the process; the death tests run in a fresh copy of the test program.
class ApplicationConfigDeathTest : public ApplicationConfigTest
{
protected:
    void SetUp() override
    {
        ApplicationConfigTest::SetUp();
        testing::FLAGS_gtest_death_test_style = "threadsafe";
    }
};

TEST_F(ApplicationConfigDeathTest, ASecondRegistry)
{
    // The fresh process runs this test from its start up to the death statement, so the first
    // registry exists there too.
    ApplicationConfig first;
    EXPECT_DEATH(ApplicationConfig second, "Only one instance of ApplicationConfig is allowed\\.");
}

TEST_F(ApplicationConfigDeathTest, NoOrganizationName)
{
    QCoreApplication::setOrganizationName(QString());
    // The expected message is a regular expression, hence the escaped parentheses and dots.
    EXPECT_DEATH(ApplicationConfig registry, "QCoreApplication::organizationName\\(\\) is required\\.");
}

// An empty application name cannot be tested here: while an application object exists, Qt falls back to the
// executable's name.
TEST_F(ApplicationConfigDeathTest, GlobalInstanceWithoutRegistry)
{
    // The fixture creates no registry by itself, so none exists at this call.
    EXPECT_DEATH(ApplicationConfig::globalInstance(), "s_globalInstance == nullptr");
}

} // namespace
