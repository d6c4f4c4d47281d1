/*
 * Runs a Python script as a child process and learns from its standard output which port it serves
 * and which requests it received. The constructor blocks until the first whole line or the
 * process's exit; it and requests() append to the same output buffer.
 */
#include "FakeDirectory.h"

#include "WaitUntil.h"

FakeDirectory::FakeDirectory(const QString &mode)
{
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(QStringLiteral(TORVEX_PYTHON3), {QStringLiteral(LDAP_TEST_FIXTURE_DIR "/fake_directory.py"), mode});
    (void)waitUntil(
        [this] {
            m_output += m_process.readAllStandardOutput();
            return m_output.contains('\n') || m_process.state() == QProcess::NotRunning;
        },
        20000);
    // For "PORT 4711" and a newline, the newline is at index 9, so mid(5, 4) gives 4711. Without
    // the prefix the port stays 0 and isRunning() is false.
    if (m_output.startsWith("PORT "))
        m_port = quint16(m_output.mid(5, m_output.indexOf('\n') - 5).toUInt());
}

FakeDirectory::~FakeDirectory()
{
    m_process.kill();
    m_process.waitForFinished(10000);
}

QString FakeDirectory::peerText() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QStringList FakeDirectory::requests()
{
    m_output += m_process.readAllStandardOutput();
    QStringList requests;
    // Only whole lines: the directory's report of a request may be read halfway through its writing.
    for (const QByteArray &line : m_output.left(m_output.lastIndexOf('\n') + 1).split('\n')) {
        if (line.startsWith("REQUEST "))
            requests.append(QString::fromUtf8(line.mid(8)));
    }
    return requests;
}
