/*
 * Drives a WebSocket connection through a Python child process, exchanging lines of JSON with it:
 * one request line goes to its standard input, and event lines come back on its standard output.
 * The constructor starts the child and sends the request. From then on readLines runs whenever
 * output arrives and turns each event into the flags, texts and close details that the waits and
 * getters read. A close and a refusal both set m_ended, which releases every wait early.
 */
#include "WebSocketTestClient.h"

#include "TestCertificatePairs.h"
#include "WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr int WaitMillis = 60000;

} // namespace

WebSocketTestClient::WebSocketTestClient(quint16 port, const Headers &headers, const QList<QByteArray> &raw)
{
    // JSON text cannot carry arbitrary bytes, so each raw piece travels as base64.
    QJsonArray rawItems;
    for (const QByteArray &piece : raw)
        rawItems.append(QString::fromLatin1(piece.toBase64()));
    QJsonArray headerItems;
    for (const auto &[name, value] : headers)
        headerItems.append(QJsonArray{name, value});
    const QJsonObject request{
        {QStringLiteral("port"), int(port)},
        {QStringLiteral("cadata"), QString::fromLatin1(TestCertificatePairs::preloaded().certificatePem)},
        {QStringLiteral("headers"), headerItems},
        {QStringLiteral("raw"), rawItems}};
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readLines(); });
    m_process.start(QStringLiteral(TORVEX_PYTHON3), {QStringLiteral(TEST_DATA_DIR "/websocket_client.py")});
    // Compact JSON holds no line break, so the added one marks the end of the request. The write
    // channel stays open, because closing it is the signal that close() gives.
    m_process.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
}

WebSocketTestClient::~WebSocketTestClient()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool WebSocketTestClient::waitForOpen()
{
    // m_open is never reset, so a connection that opened and has already ended still gives true.
    return waitUntil([this] { return m_open || m_ended; }, WaitMillis) && m_open;
}

bool WebSocketTestClient::waitForMessages(qsizetype count)
{
    // The count is a total since the start: with two texts received, waiting for 3 needs one more.
    return waitUntil([this, count] { return m_texts.size() >= count || m_ended; }, WaitMillis)
        && m_texts.size() >= count;
}

bool WebSocketTestClient::waitForClosed()
{
    return waitUntil([this] { return m_ended; }, WaitMillis);
}

void WebSocketTestClient::close()
{
    m_process.closeWriteChannel();
}

QList<QJsonObject> WebSocketTestClient::messages() const
{
    QList<QJsonObject> documents;
    for (const QString &text : m_texts)
        documents.append(QJsonDocument::fromJson(text.toUtf8()).object());
    return documents;
}

void WebSocketTestClient::readLines()
{
    m_pending += m_process.readAllStandardOutput();
    qsizetype end = 0;
    // A read may stop in the middle of a line or bring several. Whole lines are handled here, and
    // the rest stays in m_pending until more output completes it.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QJsonObject item = QJsonDocument::fromJson(m_pending.first(end)).object();
        m_pending.remove(0, end + 1);
        if (item.contains(QStringLiteral("open")))
            m_open = true;
        else if (item.contains(QStringLiteral("message")))
            m_texts.append(item.value(QStringLiteral("message")).toString());
        else if (item.contains(QStringLiteral("closed"))) {
            m_closeCode = item.value(QStringLiteral("closed")).toInt();
            m_closeReason = item.value(QStringLiteral("reason")).toString();
            m_ended = true;
        } else if (item.contains(QStringLiteral("refused")))
            m_ended = true;
    }
}
