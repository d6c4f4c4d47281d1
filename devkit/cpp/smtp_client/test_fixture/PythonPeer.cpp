/*
 * Runs a Python script as a child process and collects the JSON lines it prints. Starting, listing
 * and waiting all go through readReports, which moves complete lines into m_reports and keeps an
 * unfinished one in m_pending.
 */
#include "PythonPeer.h"

#include "WaitUntil.h"

#include <QJsonDocument>

PythonPeer::~PythonPeer()
{
    if (m_process.state() != QProcess::NotRunning) {
        // The wait lets the killed child end before QProcess is destroyed, for at most 10 seconds.
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool PythonPeer::start(const QString &scriptPath, const QStringList &arguments)
{
    m_process.start(QStringLiteral(TORVEX_PYTHON3), QStringList{scriptPath} + arguments);
    if (!m_process.waitForStarted(10000))
        return false;
    const bool ok = waitUntil([this] {
        readReports();
        // An early exit ends the wait too, so a script that crashes fails at once and not after 20
        // seconds.
        return m_port != 0 || m_process.state() == QProcess::NotRunning;
    }, 20000);
    return ok && m_port != 0;
}

QList<QJsonObject> PythonPeer::reports()
{
    readReports();
    return m_reports;
}

bool PythonPeer::waitForReport(const std::function<bool(const QJsonObject &)> &predicate, int timeoutMillis)
{
    return waitUntil([&] {
        readReports();
        return std::any_of(m_reports.cbegin(), m_reports.cend(), predicate);
    }, timeoutMillis);
}

QString PythonPeer::standardError()
{
    // Reading empties the buffer, so each call returns what arrived since the previous one.
    return QString::fromUtf8(m_process.readAllStandardError());
}

void PythonPeer::readReports()
{
    m_pending += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QJsonObject report = QJsonDocument::fromJson(m_pending.left(end)).object();
        m_pending.remove(0, end + 1);
        // Once the port is known, a later line with a port is kept as an ordinary report.
        if (report.contains(QStringLiteral("port")) && m_port == 0)
            m_port = quint16(report.value(QStringLiteral("port")).toInt());
        else
            m_reports.append(report);
    }
}
