/*
 * Turns gathered facts into the plain-text system report. A small writer appends titled sections
 * to one string in a fixed order, from the application down to the log, and the formatting helpers
 * turn byte counts and flags into words. The overload without arguments gathers the facts of the
 * running process first.
 */
#include "impl/SystemReport.h"

namespace error_report_impl {

namespace {

// Appends sections: a title line, then one "\n" + key + ": " + value per entry (the value alone for an empty
// key), closed by an empty line.
class SectionWriter
{
public:
    // The writer keeps a reference and appends in place, so the string must outlive it.
    explicit SectionWriter(QString &text)
        : m_text(text)
    {
    }

    void open(QLatin1StringView title)
    {
        m_text += QLatin1StringView("-------------------- ");
        m_text += title;
        m_text += QLatin1Char('\n');
    }

    void entry(QLatin1StringView key, const QString &value)
    {
        // The line break comes before the entry, not after it. Together with the one that ends the
        // title it makes the empty line under each title: "Title\n\nkey: value".
        m_text += QLatin1Char('\n');
        if (!key.isEmpty()) {
            m_text += key;
            m_text += QLatin1StringView(": ");
        }
        m_text += value;
    }

    // A section without entries therefore ends in three line breaks, one from the title and two
    // from here.
    void close() { m_text += QLatin1StringView("\n\n"); }

private:
    QString &m_text;
};

QString mebibytes(quint64 bytes)
{
    // Integer division rounds down: 1572864 bytes give "1".
    return QString::number(bytes / 1024 / 1024);
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString buildSystemReport(const SystemReportFacts &facts)
{
    QString text;
    // Only an estimate to save reallocations: 100 processes and an empty log reserve 100 * 24 +
    // 1024 = 3424 characters. Profile XML is not counted; the string grows by itself if that
    // exceeds the reserve.
    text.reserve(facts.logText.size() + facts.processes.processNames.size() * 24 + 1024);
    SectionWriter section(text);

    section.open(QLatin1StringView("Application Info"));
    section.entry(QLatin1StringView("Application Name"), facts.applicationName);
    section.entry(QLatin1StringView("Application Version"), facts.applicationVersion);
    section.entry(QLatin1StringView("Distribution Channel"), facts.distributionChannel);
    section.close();

    section.open(QLatin1StringView("Process Info"));
    section.entry(QLatin1StringView("Process Use RAM (MB)"), mebibytes(facts.memory.workingSetBytes));
    section.entry(QLatin1StringView("Process Binary Translated"), flag(facts.cpu.isProcessBinaryTranslated));
    section.close();

    section.open(QLatin1StringView("Hardware Info"));
    section.entry(QLatin1StringView("CPU Name"), facts.cpu.name);
    section.entry(QLatin1StringView("System Total RAM (MB)"), mebibytes(facts.memory.totalPhysicalBytes));
    section.entry(QLatin1StringView("System Free RAM (MB)"), mebibytes(facts.memory.freePhysicalBytes));
    section.close();

    section.open(QLatin1StringView("OS Info"));
    section.entry(QLatin1StringView("OS Name"), facts.processes.productName);
    // The first process name shares the line with the key, and the others follow on lines of their
    // own without one.
    section.entry(QLatin1StringView("OS Processes"), facts.processes.processNames.join(QStringLiteral("\r\n")));
    section.close();

    section.open(QLatin1StringView("Active Profiles"));
    for (const SystemReportFacts::ProfileFacts &profile : facts.activeProfiles) {
        section.entry(QLatin1StringView("----------Profile Name"), profile.name);
        // The empty key puts the XML on a new line under the profile's name, without a ": " before
        // it.
        section.entry(QLatin1StringView(), profile.xml);
    }
    section.close();

    section.open(QLatin1StringView("Logs"));
    section.entry(QLatin1StringView(), facts.logText);
    section.close();
    return text;
}

QString buildSystemReport()
{
    return buildSystemReport(SystemReportFacts::fetch());
}

} // namespace error_report_impl
