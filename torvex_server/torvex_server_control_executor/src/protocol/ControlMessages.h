/*
 * Declares the message types exchanged over the control link as value classes that can be built
 * from fields or from a received item list. Requests and responses carry an id through their base
 * classes, while the error event and the account command derive directly from NetworkMessage and
 * have none. Fields have no setters, so a message changes only by assignment of a whole one, which
 * is how the list constructors fill it.
 */
#pragma once

#include "protocol/NetworkMessage.h"

namespace torvex_server_control_protocol {

// Each class reads its items in wire order; a missing item or another tag gives the null message of its type
// after a "Wrong args:" line. Items after the listed ones are ignored.

class ServerErrorEvent : public NetworkMessage
{
public:
    ServerErrorEvent();
    explicit ServerErrorEvent(const QString &explanation);
    explicit ServerErrorEvent(const ArgList &args);

    const QString &explanation() const { return m_explanation; }
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QString m_explanation;
};

// Sent by the executor on connecting and at each tick of its ping timer.
class PingRequest : public Request
{
public:
    PingRequest();
    PingRequest(qint32 requestId, qint64 clientTimestampUtcMillis, qint64 processId);
    explicit PingRequest(const ArgList &args);

    qint64 clientTimestampUtcMillis() const { return m_clientTimestampUtcMillis; }
    qint64 processId() const { return m_processId; }
    ArgList toArgs() const override;
    QString toString() const override;

private:
    // The zero defaults are what a null message reports, so a zero field is no proof that the item
    // was received.
    qint64 m_clientTimestampUtcMillis = 0;
    qint64 m_processId = 0;
};

// The processor accepts this without acting on it, so nothing here depends on the timestamp coming
// back.
class PingResponse : public Response
{
public:
    PingResponse();
    PingResponse(qint32 requestId, qint64 clientTimestampUtcMillis);
    explicit PingResponse(const ArgList &args);

    qint64 clientTimestampUtcMillis() const { return m_clientTimestampUtcMillis; }
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_clientTimestampUtcMillis = 0;
};

// Its id is the only content, and the reply has to repeat it.
class ServerInitialInfoRequest : public Request
{
public:
    ServerInitialInfoRequest();
    explicit ServerInitialInfoRequest(qint32 requestId);
    explicit ServerInitialInfoRequest(const ArgList &args);

    ArgList toArgs() const override;
    QString toString() const override;
};

// Describes the running process to the control server: its id, its current directory, and the host
// and port it was given as its listener address.
class ServerInitialInfoResponse : public Response
{
public:
    ServerInitialInfoResponse();
    ServerInitialInfoResponse(qint32 requestId, qint64 processId, const QString &workingDirectory,
                              const QString &host, quint16 port);
    explicit ServerInitialInfoResponse(const ArgList &args);

    qint64 processId() const { return m_processId; }
    const QString &workingDirectory() const { return m_workingDirectory; }
    const QString &host() const { return m_host; }
    quint16 port() const { return m_port; }
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_processId = 0;
    QString m_workingDirectory;
    QString m_host;
    quint16 m_port = 0;
};

// Has no request id, and the processor sends no reply to it: a refusal shows only in this side's
// log. The modification time decides whether it is applied to an existing account.
class CreateOrUpdateAdminAccountCommand : public NetworkMessage
{
public:
    // The hash item's index, masked wherever the items are printed.
    static constexpr int PasswordHashItemIndex = 1;
    // Replaces the whole hash in toString(); it is display text and is not sent.
    static constexpr const char *PasswordHashMask = "***";

    CreateOrUpdateAdminAccountCommand();
    CreateOrUpdateAdminAccountCommand(const QString &userName, const QString &passwordHash,
                                      qint64 lastModifiedUtcMillis);
    explicit CreateOrUpdateAdminAccountCommand(const ArgList &args);

    const QString &userName() const { return m_userName; }
    // Returns the real hash, unlike toString(), so callers must keep it out of their log lines.
    const QString &passwordHash() const { return m_passwordHash; }
    qint64 lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QString m_userName;
    QString m_passwordHash;
    qint64 m_lastModifiedUtcMillis = 0;
};

} // namespace torvex_server_control_protocol
