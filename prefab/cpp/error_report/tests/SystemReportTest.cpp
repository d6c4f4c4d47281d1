/*
 * Tests the system report in two stages: the formatting of given facts into text, and the fetching
 * of facts from the running process. The formatting tests start from one fixed set of facts,
 * compare the whole report once, and then change single facts and look for the affected part. The
 * fetching tests run on a temporary settings store and set up the profile registry or the log
 * before they call fetch, since it reads both as they are at that moment.
 */
#include "impl/SystemReport.h"

#include "ApplicationConfig.h"
#include "Profile.h"

#include "application_logger/ApplicationLogger.h"
#include "xml/XmlContent.h"

#include "QtPrinters.h"
#include "RowName.h"
#include "TemporarySettingsStore.h"

#include <gtest/gtest.h>

namespace {

using error_report_impl::buildSystemReport;
using error_report_impl::SystemReportFacts;

constexpr quint64 MiB = 1024 * 1024;

// The baseline for the formatting tests. A change here also changes the full text expected in
// WritesEverySectionInOrder.
SystemReportFacts sampleFacts()
{
    SystemReportFacts facts;
    facts.applicationName = "Torvex Server GUI";
    facts.applicationVersion = "2.5.2.25062815";
    facts.distributionChannel = "Web";
    facts.processes = {false, "Debian GNU/Linux 12 (bookworm)", {"systemd", "bash", "torvex_server_gui"}};
    facts.cpu = {false, "Intel(R) Xeon(R) CPU @ 2.20GHz", false};
    // The sizes sit on either side of a whole mebibyte to show that the report rounds down: 8 MiB
    // total gives 8, 3 MiB + 1 byte free gives 3, and a working set of MiB - 1 bytes gives 0.
    facts.memory = {false, 8 * MiB, 3 * MiB + 1, MiB - 1};
    facts.logText = "2026-12-18 first line\n2026-12-18 second line";
    return facts;
}

TEST(SystemReportTest, WritesEverySectionInOrder)
{
    // Line endings are part of the expectation: the report's own lines end in \n, while the
    // process names are joined by \r\n. With no active profiles, that section is left with just
    // its blank lines.
    const QString expected = "-------------------- Application Info\n"
                             "\n"
                             "Application Name: Torvex Server GUI\n"
                             "Application Version: 2.5.2.25062815\n"
                             "Distribution Channel: Web\n"
                             "\n"
                             "-------------------- Process Info\n"
                             "\n"
                             "Process Use RAM (MB): 0\n"
                             "Process Binary Translated: false\n"
                             "\n"
                             "-------------------- Hardware Info\n"
                             "\n"
                             "CPU Name: Intel(R) Xeon(R) CPU @ 2.20GHz\n"
                             "System Total RAM (MB): 8\n"
                             "System Free RAM (MB): 3\n"
                             "\n"
                             "-------------------- OS Info\n"
                             "\n"
                             "OS Name: Debian GNU/Linux 12 (bookworm)\n"
                             "OS Processes: systemd\r\nbash\r\ntorvex_server_gui\n"
                             "\n"
                             "-------------------- Active Profiles\n"
                             "\n"
                             "\n"
                             "-------------------- Logs\n"
                             "\n"
                             "2026-12-18 first line\n2026-12-18 second line\n"
                             "\n";
    EXPECT_EQ(buildSystemReport(sampleFacts()), expected);
}

// One variation of the sample facts: the change is applied to a fresh copy, and expectedPart must
// then occur somewhere in the report.
struct FactsCase
{
    std::string name;
    std::function<void(SystemReportFacts &)> change;
    QString expectedPart;
};

class SystemReportFactsTest : public testing::TestWithParam<FactsCase>
{
};

TEST_P(SystemReportFactsTest, FormatsTheFact)
{
    SystemReportFacts facts = sampleFacts();
    GetParam().change(facts);
    const QString report = buildSystemReport(facts);
    EXPECT_TRUE(report.contains(GetParam().expectedPart)) << report.toStdString();
}

// The expected parts include the surrounding newlines, so a value has to fill its line: "RAM (MB):
// 3\n" does not match a line that ends in 35.
INSTANTIATE_TEST_SUITE_P(
    Facts, SystemReportFactsTest,
    testing::Values(
        FactsCase{"OneByteShortOfAMebibyteIsZero", [](auto &f) { f.memory.totalPhysicalBytes = MiB - 1; },
                  "\nSystem Total RAM (MB): 0\n"},
        FactsCase{"ThreeMebibytesAndOneByteAreThree", [](auto &f) { f.memory.workingSetBytes = 3 * MiB + 1; },
                  "\nProcess Use RAM (MB): 3\n"},
        FactsCase{"BinaryTranslatedIsTrue", [](auto &f) { f.cpu.isProcessBinaryTranslated = true; },
                  "\nProcess Binary Translated: true\n"},
        FactsCase{"FailedQueriesGiveEmptyAndZero",
                  [](auto &f) {
                      // Resetting the structs to their defaults stands for queries that returned
                      // nothing. The labels must still be written, with empty text or 0 after
                      // them.
                      f.cpu = {};
                      f.memory = {};
                      f.processes = {};
                  },
                  "\nCPU Name: \nSystem Total RAM (MB): 0\nSystem Free RAM (MB): 0\n\n"
                  "-------------------- OS Info\n\nOS Name: \nOS Processes: \n\n"},
        FactsCase{"TwoProfilesEachANameAndItsXml",
                  [](auto &f) { f.activeProfiles = {{"first", "<profile/>"}, {"second", "<profile>\r\n</profile>"}}; },
                  "-------------------- Active Profiles\n\n"
                  "----------Profile Name: first\n<profile/>\n"
                  "----------Profile Name: second\n<profile>\r\n</profile>\n\n"
                  "-------------------- Logs\n"},
        FactsCase{"EmptyLog", [](auto &f) { f.logText.clear(); }, "-------------------- Logs\n\n\n\n"}),
    rowName<FactsCase>);

// The store is a member, so it is set up before each test body and lasts until that test is over.
// If it is not valid, the assertion in SetUp keeps the body from running.
class SystemReportFetchTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_store.isValid()); }

    TemporarySettingsStore m_store{"Torvex Test", "error_report_tests"};
};

TEST_F(SystemReportFetchTest, WithoutRegistryTheProfilesAreNone)
{
    // This is a precondition: a registry left alive by another test would make the check for no
    // profiles meaningless.
    ASSERT_EQ(ApplicationConfig::globalInstanceOrNull(), nullptr);
    const SystemReportFacts facts = SystemReportFacts::fetch();
    EXPECT_TRUE(facts.activeProfiles.isEmpty());
    EXPECT_EQ(facts.applicationName, "error_report_tests");
    EXPECT_TRUE(buildSystemReport().contains("-------------------- Active Profiles\n\n\n-------------------- Logs\n"));
}

TEST_F(SystemReportFetchTest, TakesTheActiveProfilesOfTheRegistryInOrder)
{
    // The registry is a local object, so it is gone again when the test ends and the test without
    // a registry can run before or after this one.
    ApplicationConfig registry;
    registry.addProfile(new Profile("inactive", ConfigSections(), false));
    registry.addProfile(new Profile("work", ConfigSections(), true));
    registry.addProfile(new Profile("home", ConfigSections(), true));
    // The expected XML comes from a profile with another name but equal sections and state.
    // Comparing it with the one of "home" therefore also requires that the name does not appear in
    // the XML.
    XmlContent xml;
    Profile("any", ConfigSections(), true).writeXml(xml);

    const SystemReportFacts facts = SystemReportFacts::fetch();
    // The size is asserted, not just expected, because the indexing below needs two elements.
    // "inactive" must be left out, and the other two keep the order in which they were added.
    ASSERT_EQ(facts.activeProfiles.size(), 2);
    EXPECT_EQ(facts.activeProfiles[0].name, "work");
    EXPECT_EQ(facts.activeProfiles[1].name, "home");
    EXPECT_EQ(facts.activeProfiles[1].xml, xml.text());
    // Without this check, two empty texts would pass the comparison above.
    EXPECT_FALSE(xml.text().isEmpty());
}

TEST_F(SystemReportFetchTest, TheLogPartIsTheLoggersRecentHistory)
{
    // The logger is obtained before the message is written, so that it is there to record the
    // line.
    ApplicationLogger *logger = ApplicationLogger::instance();
    qInfo() << "a line for the report";
    const SystemReportFacts facts = SystemReportFacts::fetch();
    // The history is read a second time here, so nothing may be logged between the fetch and this
    // comparison.
    EXPECT_EQ(facts.logText, logger->logHistory(1048576));
    EXPECT_TRUE(facts.logText.contains("a line for the report")) << facts.logText.toStdString();
}

} // namespace
