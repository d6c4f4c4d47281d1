/*
 * Checks profiles, which bundle configuration sections with a name and an active flag, together
 * with the registry that holds them. A profile is created on its own and handed to the registry,
 * which becomes its QObject parent and passes its active changes on through a signal of its own.
 * Signals are observed with spies created after the setup they should not count. Each registry
 * must be destroyed before the next test, since one test expects that no global instance exists at
 * its start.
 */
#include "Profile.h"

#include "ApplicationConfig.h"

#include "xml/XmlContent.h"

#include "TestSections.h"

#include "QtPrinters.h"
#include "TemporarySettingsStore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class ProfileTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a valid store.
    void SetUp() override { ASSERT_TRUE(m_store.isValid()); }

    // Gives one BetaSection whose text differs from its default "beta", so the XML tests can see
    // that the profile's own value is written.
    static ConfigSections closeToTraySections()
    {
        auto *beta = new BetaSection;
        beta->m_text = "TRUE";
        return ConfigSections({beta});
    }

    // The fixture is built anew for each test, so the store is set up before the body runs and
    // torn down after it.
    TemporarySettingsStore m_store{"Torvex Test", "application_config_tests"};
};

TEST_F(ProfileTest, TheRegistryOwnsAndAnnouncesAddedProfiles)
{
    ApplicationConfig registry;
    QSignalSpy created(&registry, &ApplicationConfig::profileCreated);
    // QPointer follows the object without owning it; once added, the profile is deleted by the
    // registry as its parent.
    QPointer<Profile> profile = new Profile("first", closeToTraySections(), false);
    registry.addProfile(profile);
    ASSERT_EQ(created.count(), 1);
    EXPECT_EQ(created.at(0).at(0).value<Profile *>(), profile.data());
    EXPECT_EQ(profile->parent(), &registry);
}

TEST_F(ProfileTest, ActiveProfilesFollowTheFlagInListOrder)
{
    ApplicationConfig registry;
    auto *first = new Profile("first", closeToTraySections(), true);
    auto *second = new Profile("second", ConfigSections(), false);
    registry.addProfile(first);
    registry.addProfile(second);
    EXPECT_EQ(registry.activeProfiles(), QList<Profile *>{first});

    // Created after both profiles were added, so it counts only the changes made by setActive
    // below.
    QSignalSpy changed(&registry, &ApplicationConfig::profileActiveChanged);
    second->setActive(true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Profile *>(), second);
    EXPECT_EQ(registry.activeProfiles(), (QList<Profile *>{first, second}));

    // Setting the value it already has must not emit again, so the count stays at 1.
    second->setActive(true);
    EXPECT_EQ(changed.count(), 1);
    first->setActive(false);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).value<Profile *>(), first);
    // The list follows the flag alone: "first" is still registered but drops out, and "second"
    // moves up.
    EXPECT_EQ(registry.activeProfiles(), QList<Profile *>{second});
}

// With a queued connection the emission only posts an event, which is delivered when processEvents
// runs. The Profile pointer has to travel inside that event, so its type must be known to Qt's
// meta-type system.
TEST_F(ProfileTest, TheActiveChangeCanBeQueued)
{
    ApplicationConfig registry;
    auto *profile = new Profile("queued", ConfigSections(), false);
    registry.addProfile(profile);
    QList<Profile *> received;
    // Declared after the list, so it is destroyed first and its connection ends before the list
    // captured by the lambda goes away.
    QObject receiver;
    QObject::connect(&registry, &ApplicationConfig::profileActiveChanged, &receiver,
                     [&received](Profile *changed) { received.append(changed); }, Qt::QueuedConnection);
    profile->setActive(true);
    EXPECT_TRUE(received.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(received, QList<Profile *>{profile});
}

// The profile has no registry here, because the request is its own signal. Calling it without an
// argument sends an empty class name.
TEST_F(ProfileTest, ShowOptionsWidgetRequestsWithTheProfileAndClassName)
{
    Profile profile("options", ConfigSections(), false);
    QSignalSpy requested(&profile, &Profile::showOptionsWidgetRequested);
    profile.showOptionsWidget("BetaSection");
    profile.showOptionsWidget();
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested.at(0).at(0).value<Profile *>(), &profile);
    EXPECT_EQ(requested.at(0).at(1).toString(), "BetaSection");
    EXPECT_EQ(requested.at(1).at(1).toString(), QString());
}

// Neither the name nor the active flag appears in the output, so a reader of this XML cannot
// recover them.
TEST_F(ProfileTest, WritesItsSectionsAsXmlWithoutItsName)
{
    const Profile profile("not written", closeToTraySections(), true);
    XmlContent xml;
    profile.writeXml(xml);
    EXPECT_EQ(xml.text(), "<profile>\r\n"
                          "\t<config-sections>\r\n"
                          "\t\t<subsystem-config>\r\n"
                          "\t\t\t<m_text>TRUE</m_text>\r\n"
                          "\t\t</subsystem-config>\r\n"
                          "\t</config-sections>\r\n"
                          "</profile>\r\n");
}

TEST_F(ProfileTest, AnEmptySectionSelfCloses)
{
    const Profile profile("empty", ConfigSections({new EmptySection}), true);
    XmlContent xml;
    profile.writeXml(xml);
    EXPECT_EQ(xml.text(), "<profile>\r\n"
                          "\t<config-sections>\r\n"
                          "\t\t<subsystem-config/>\r\n"
                          "\t</config-sections>\r\n"
                          "</profile>\r\n");
}

// The registry is on the heap so that its end can be placed between the checks. Deleting it must
// clear the global pointer and also delete its child profile, which the QPointer shows by turning
// null.
TEST_F(ProfileTest, GlobalInstanceOrNullIsNullBeforeAndAfterTheRegistry)
{
    EXPECT_EQ(ApplicationConfig::globalInstanceOrNull(), nullptr);
    auto *registry = new ApplicationConfig;
    QPointer<Profile> profile = new Profile("owned", ConfigSections(), true);
    registry->addProfile(profile);
    EXPECT_EQ(ApplicationConfig::globalInstanceOrNull(), registry);
    delete registry;
    EXPECT_EQ(ApplicationConfig::globalInstanceOrNull(), nullptr);
    EXPECT_TRUE(profile.isNull());
}

} // namespace
