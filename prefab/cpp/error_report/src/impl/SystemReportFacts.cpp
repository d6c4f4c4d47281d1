/*
 * Collects what the system report needs from the application object, the platform queries, the
 * settings registry and the logger into one plain struct. The report is then written from that
 * struct alone, so the writer can also be given facts made by hand.
 */
#include "impl/SystemReportFacts.h"

#include "ApplicationConfig.h"
#include "Profile.h"

#include "application_logger/ApplicationLogger.h"
#include "platform/DistributionChannel.h"
#include "xml/XmlContent.h"

#include <QCoreApplication>

namespace error_report_impl {

namespace {

// 1024 * 1024, the limit handed to the logger for the history it returns.
constexpr int kMaxLogTextBytes = 1048576;

} // namespace

SystemReportFacts SystemReportFacts::fetch()
{
    SystemReportFacts facts;
    facts.applicationName = QCoreApplication::applicationName();
    facts.applicationVersion = QCoreApplication::applicationVersion();
    facts.distributionChannel = DistributionChannel::channelName();
    facts.processes = SystemInfo::processList();
    facts.cpu = SystemInfo::cpuInfo();
    facts.memory = SystemInfo::memoryInfo();
    // A fault before the registry exists still gets its report.
    if (const ApplicationConfig *config = ApplicationConfig::globalInstanceOrNull()) {
        const QList<Profile *> profiles = config->activeProfiles();
        for (const Profile *profile : profiles) {
            // A new document for each profile, so that the XML of one does not end up in the next
            // one's text.
            XmlContent xml;
            profile->writeXml(xml);
            facts.activeProfiles.append({profile->name(), xml.text()});
        }
    }
    facts.logText = ApplicationLogger::instance()->logHistory(kMaxLogTextBytes);
    return facts;
}

} // namespace error_report_impl
