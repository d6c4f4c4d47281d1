#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>

#include <utility>

// A python3 websockets client of the event stream in a process of its own, trusting the fixture's certificate.
// Its waits turn the test's event loop, so that the server on the test's thread serves it.
class WebSocketTestClient
{
public:
    using Headers = QList<std::pair<QString, QString>>;

    // The raw bytes are written once admitted, past the client library.
    WebSocketTestClient(quint16 port, const Headers &headers, const QList<QByteArray> &raw = {});
    ~WebSocketTestClient();

    // True once admitted; false when the handshake or the stream was ended instead.
    bool waitForOpen();
    bool waitForMessages(qsizetype count);
    bool waitForClosed();
    // Ends the connection normally.
    void close();

    // The JSON documents of the text messages received so far, and their texts.
    QList<QJsonObject> messages() const;
    const QStringList &texts() const { return m_texts; }
    int closeCode() const { return m_closeCode; }
    const QString &closeReason() const { return m_closeReason; }

private:
    void readLines();

    QProcess m_process;
    QByteArray m_pending;
    bool m_open = false;
    bool m_ended = false;
    QStringList m_texts;
    int m_closeCode = 0;
    QString m_closeReason;
};
