#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A python3 stand-in for a push service on loopback (test_fixture/push_service_stand_in.py): HTTP/2 with ALPN
// "h2" only, as APNs, or HTTP/1.1 over TLS, as FCM and the push-token service. It records every request as a JSON
// object (method, path, headers in order, body, parsed JSON, decrypted contents) and answers with the reply
// set last.
class PushServiceStandIn
{
public:
    enum class Protocol { Http2, Https };
    enum class Certificate { Trusted, Untrusted };

    explicit PushServiceStandIn(Protocol protocol, const QByteArray &contentKey = QByteArray(),
                                Certificate certificate = Certificate::Trusted);
    ~PushServiceStandIn();
    PushServiceStandIn(const PushServiceStandIn &) = delete;
    PushServiceStandIn &operator=(const PushServiceStandIn &) = delete;

    bool isListening() const { return m_port != 0; }
    QString origin() const;

    // A stalled request is never answered.
    void setReply(int status, const QByteArray &body = QByteArray(), bool stall = false);

    QList<QJsonObject> requests();
    // Waits, running the event loop, until at least count requests have arrived.
    bool waitForRequests(int count);

    // The value of the first header of that name, compared without case.
    static QString header(const QJsonObject &request, const QString &name);
    // The header names in the order received.
    static QStringList headerNames(const QJsonObject &request);

private:
    void readOutput();

    QTemporaryDir m_directory;
    QProcess m_process;
    QByteArray m_pendingOutput;
    QList<QJsonObject> m_requests;
    int m_port = 0;
};
