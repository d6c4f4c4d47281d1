#pragma once

#include <QProcess>
#include <QStringList>

// The python3 directory stand-in of tests/data, run in one of its modes.
class FakeDirectory
{
public:
    explicit FakeDirectory(const QString &mode);
    ~FakeDirectory();

    // False when the stand-in did not come up.
    bool isRunning() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString peerText() const;
    // "<operation> <message id>" of every request read so far.
    QStringList requests();

private:
    QProcess m_process;
    QByteArray m_output;
    quint16 m_port = 0;
};
