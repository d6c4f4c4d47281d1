/*
 * Drives a Python child process through its standard streams. Each send method writes one text
 * line, a command word followed by hex or a number, to the child's input; the child answers with
 * lines on its output. Those lines go through one shared queue in nextLine, so a line taken by one
 * wait is gone for the others, and a test has to ask for results in the order in which they
 * arrive.
 */
#include "TlsFrameClient.h"

#include "WaitUntil.h"

TlsFrameClient::TlsFrameClient(quint16 port)
    : TlsFrameClient(port, Options())
{
}

TlsFrameClient::TlsFrameClient(quint16 port, const Options &options)
{
    QStringList arguments{QStringLiteral(TCP_CONNECTION_TEST_DATA_DIR "/tls_frame_client.py"), QString::number(port)};
    if (options.paused)
        arguments << QStringLiteral("--paused");
    if (options.receiveBufferBytes > 0)
        arguments << QStringLiteral("--receive-buffer") << QString::number(options.receiveBufferBytes);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TORVEX_PYTHON3), arguments);
}

TlsFrameClient::~TlsFrameClient()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(DefaultWaitMillis);
    }
}

bool TlsFrameClient::waitForReady(int timeoutMillis)
{
    const std::optional<QByteArray> line = nextLine(timeoutMillis);
    return line && *line == "ready";
}

void TlsFrameClient::command(const QByteArray &line)
{
    m_process.write(line + '\n');
}

void TlsFrameClient::sendFrames(const QList<QByteArray> &messages)
{
    // Messages 01 and 0203 become the single line "frame 01 0203", so the child sees the whole
    // batch at once.
    QByteArray line("frame");
    for (const QByteArray &message : messages)
        line += ' ' + message.toHex();
    command(line);
}

void TlsFrameClient::sendFrameBytewise(const QByteArray &message)
{
    command("bytewise " + message.toHex());
}

void TlsFrameClient::sendFrameWithWrongChecksum(const QByteArray &message)
{
    command("badsum " + message.toHex());
}

void TlsFrameClient::sendFrameHeader(qint64 declaredLength)
{
    command("header " + QByteArray::number(declaredLength));
}

void TlsFrameClient::sendRaw(const QByteArray &bytes)
{
    command("raw " + bytes.toHex());
}

void TlsFrameClient::startReading()
{
    command("read");
}

std::optional<QByteArray> TlsFrameClient::nextLine(int timeoutMillis)
{
    (void)waitUntil(
        [this] {
            // A read can end inside a line. From "frame 0a\nfra" the first line is queued and
            // "fra" stays here until its rest arrives.
            m_partialLine += m_process.readAllStandardOutput();
            for (qsizetype end = m_partialLine.indexOf('\n'); end >= 0; end = m_partialLine.indexOf('\n')) {
                m_lines.append(m_partialLine.left(end));
                m_partialLine.remove(0, end + 1);
            }
            // The end of the process also ends the wait, so a child that died does not cost the
            // full time-out.
            return !m_lines.isEmpty() || m_process.state() == QProcess::NotRunning;
        },
        timeoutMillis);
    if (m_lines.isEmpty())
        return std::nullopt;
    const QByteArray line = m_lines.takeFirst();
    // Noted for whichever wait takes the line, so waitForClosed still succeeds when nextFrame has
    // already consumed it.
    if (line == "closed")
        m_isClosed = true;
    return line;
}

std::optional<QByteArray> TlsFrameClient::nextFrame(int timeoutMillis)
{
    const std::optional<QByteArray> line = nextLine(timeoutMillis);
    // A line of another kind is consumed as well.
    if (!line || !line->startsWith("frame "))
        return std::nullopt;
    return QByteArray::fromHex(line->mid(6));
}

qint64 TlsFrameClient::nextFrameSize(int timeoutMillis)
{
    const std::optional<QByteArray> line = nextLine(timeoutMillis);
    if (!line)
        return -1;
    if (line->startsWith("frame-size "))
        return line->mid(11).toLongLong();
    // Two hex digits per byte after the six characters of the prefix: "frame 0a0b" has 10
    // characters, which gives 2.
    if (line->startsWith("frame "))
        return (line->size() - 6) / 2;
    return -1;
}

bool TlsFrameClient::waitForClosed(int timeoutMillis)
{
    while (!m_isClosed) {
        // The time-out applies to each line, not to the whole wait.
        if (!nextLine(timeoutMillis))
            return false;
    }
    return true;
}
