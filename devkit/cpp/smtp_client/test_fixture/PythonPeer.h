#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <functional>

// A peer written in Python (Debian's interpreter), run as a child process that reports what it sees as JSON
// lines on its standard output, the first one naming its loopback port.
class PythonPeer
{
public:
    PythonPeer() = default;
    ~PythonPeer();
    PythonPeer(const PythonPeer &) = delete;
    PythonPeer &operator=(const PythonPeer &) = delete;

    // Starts the script at the path and waits (bounded) for its port; false when it does not come.
    bool start(const QString &scriptPath, const QStringList &arguments);
    quint16 port() const { return m_port; }

    // Every report so far, in order (the port report left out).
    QList<QJsonObject> reports();
    // Processes events until a report satisfies the predicate; false after the time-out.
    bool waitForReport(const std::function<bool(const QJsonObject &)> &predicate, int timeoutMillis = 15000);
    QString standardError();

private:
    void readReports();

    QProcess m_process;
    QByteArray m_pending;
    QList<QJsonObject> m_reports;
    quint16 m_port = 0;
};
