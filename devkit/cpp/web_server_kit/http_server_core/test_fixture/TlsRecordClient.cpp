/*
 * Runs a python3 script as the server's peer. start() sends it the whole job as one line of JSON
 * on standard input, and waitForFinished() turns the event loop until the process ends, then keeps
 * its standard output as the received bytes. exchange() does both in one call, and piecesOf()
 * prepares the pieces that go into the job.
 */
#include "TlsRecordClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>

TlsRecordClient::TlsRecordClient(quint16 port, Transport transport)
    : m_port(port)
    , m_transport(transport)
{
}

TlsRecordClient::~TlsRecordClient()
{
    // A test may give up while the script still runs, so it is killed and given up to five seconds
    // to end before its QProcess goes.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

void TlsRecordClient::start(const QList<QByteArray> &pieces, const Options &options)
{
    QJsonArray encoded;
    // JSON strings hold text, so arbitrary bytes travel as Base64.
    for (const QByteArray &piece : pieces)
        encoded.append(QString::fromLatin1(piece.toBase64()));
    const QJsonObject request{{QStringLiteral("port"), int(m_port)},
                              {QStringLiteral("tls"), m_transport == Transport::Tls},
                              {QStringLiteral("pieces"), encoded},
                              {QStringLiteral("responses"), options.responses},
                              {QStringLiteral("close_after"), double(options.closeAfterBytes)},
                              {QStringLiteral("read"), options.reads}};
    m_process = std::make_unique<QProcess>();
    // Error output goes to the test's own, so it cannot mix with the bytes read from the server.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(QStringLiteral(TORVEX_PYTHON3),
                     {QStringLiteral(HTTP_TEST_FIXTURE_DIR "/tls_record_client.py")});
    // The write channel stays open after the line; closing it is how stop() reaches the script.
    m_process->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
}

bool TlsRecordClient::waitForFinished(int timeoutMillis)
{
    if (!m_process)
        return false;
    // A process that has already ended emits no further finished signal, and waiting for one would
    // use up the whole timeout.
    if (m_process->state() != QProcess::NotRunning) {
        QSignalSpy finished(m_process.get(), &QProcess::finished);
        if (!finished.wait(timeoutMillis))
            return false;
    }
    m_received = m_process->readAllStandardOutput();
    return m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

bool TlsRecordClient::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

void TlsRecordClient::stop()
{
    if (m_process)
        m_process->closeWriteChannel();
    waitForFinished();
}

QByteArray TlsRecordClient::exchange(quint16 port, Transport transport, const QList<QByteArray> &pieces,
                                     const Options &options)
{
    TlsRecordClient client(port, transport);
    client.start(pieces, options);
    client.waitForFinished();
    return client.received();
}

QList<QByteArray> TlsRecordClient::piecesOf(const QByteArray &bytes, Cut cut)
{
    switch (cut) {
    case Cut::Whole:
        return {bytes};
    case Cut::BytePerRecord:
        return bytePieces(bytes);
    case Cut::RandomPieces:
        // The fixed seed makes a failing cut repeatable.
        return randomPieces(bytes, 7);
    }
    return {};
}

const char *TlsRecordClient::cutName(Cut cut)
{
    // Indexed by the value of Cut, so the order here must follow the enum's.
    static const char *const names[] = {"whole", "byte_per_record", "random_pieces"};
    return names[int(cut)];
}

QList<QByteArray> TlsRecordClient::bytePieces(const QByteArray &bytes)
{
    QList<QByteArray> pieces;
    pieces.reserve(bytes.size());
    for (char byte : bytes)
        pieces.append(QByteArray(1, byte));
    return pieces;
}

QList<QByteArray> TlsRecordClient::randomPieces(const QByteArray &bytes, quint32 seed)
{
    QRandomGenerator generator(seed);
    QList<QByteArray> pieces;
    for (qsizetype offset = 0; offset < bytes.size();) {
        // The upper bound is exclusive, giving 1 to 64; mid() shortens the last piece to what is
        // left.
        const qsizetype size = qsizetype(generator.bounded(1, 65));
        pieces.append(bytes.mid(offset, size));
        offset += size;
    }
    return pieces;
}
