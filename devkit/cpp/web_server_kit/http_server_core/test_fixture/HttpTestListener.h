#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

class HttpServer;
class QTcpServer;

// Listens on 127.0.0.1 on a free port and hands every accepted connection to the server: a plain QTcpSocket, or
// a TlsServerSocket of a TcpListener with the run's test certificate.
class HttpTestListener : public QObject
{
public:
    enum class Kind { Plain, Tls };

    HttpTestListener(HttpServer *server, Kind kind);
    ~HttpTestListener() override;

    quint16 port() const;
    // Connections handed to the server so far.
    int acceptedCount() const { return m_acceptedCount; }
    Kind kind() const { return m_kind; }
    // "https://127.0.0.1:<port>" or "http://...", for curl.
    QByteArray baseUrl() const;

    // An RSA 2048 certificate and key in PEM, made by the openssl tool once per run.
    static const QByteArray &certificatePem();
    static const QByteArray &privateKeyPem();

private:
    Kind m_kind;
    std::unique_ptr<QTcpServer> m_listener;
    int m_acceptedCount = 0;
};
