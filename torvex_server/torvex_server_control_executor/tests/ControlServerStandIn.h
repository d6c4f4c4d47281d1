#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>

#include <functional>

// The python3 control server of tests/data/control_server_stand_in.py on 127.0.0.1: what it receives arrives as
// JSON events; what it sends, closes or resets is scripted here, always on its latest connection.
class ControlServerStandIn
{
public:
    enum class Mode { Tls, TlsForOtherHost, PlainTcp };

    explicit ControlServerStandIn(Mode mode = Mode::Tls);
    ~ControlServerStandIn();
    ControlServerStandIn(const ControlServerStandIn &) = delete;
    ControlServerStandIn &operator=(const ControlServerStandIn &) = delete;

    quint16 port() const { return m_port; }

    void send(const QByteArray &frameData);
    void sendRaw(const QByteArray &bytes);
    void close();
    void reset();

    QList<QJsonObject> events(const QString &name);
    // The data of every good frame received, in order, on any connection or on one.
    QList<QByteArray> frames(int connectionId = 0);
    // Turns the event loop until the condition holds; false after the wait limit.
    bool waitFor(const std::function<bool()> &condition);
    bool waitForEvents(const QString &name, int count);
    bool waitForFrames(int count, int connectionId = 0);

    // The CA certificate the stand-in's certificates are signed by.
    static QString caCertificateFile();

private:
    void command(const QJsonObject &command);
    void readOutput();

    QProcess m_process;
    QByteArray m_pendingOutput;
    QList<QJsonObject> m_events;
    quint16 m_port = 0;
};
