#pragma once

#include "calls/CallParticipant.h"
#include "calls/CallState.h"

#include <QByteArray>
#include <QString>

// One one-to-one call between a caller session and a callee user, registered when the callee was told of it.
class Call
{
public:
    Call(const QByteArray &callId, qint64 startedUtcMillis, qint64 roomId, const CallParticipant &caller,
         qint64 calleeUserId);

    const QByteArray &callId() const { return m_callId; }
    qint64 startedUtcMillis() const { return m_startedUtcMillis; }
    CallState state() const { return m_state; }
    qint64 roomId() const { return m_roomId; }
    const CallParticipant &caller() const { return m_caller; }
    const CallParticipant &callee() const { return m_callee; }

    // Only a ringing call can be answered; the answering session becomes the callee's.
    void accept(const QByteArray &calleeUserSessionId);
    void end();

    bool operator==(const Call &other) const = default;
    // Session ids appear as their hashes.
    QString toString() const;

private:
    QByteArray m_callId;
    qint64 m_startedUtcMillis = 0;
    CallState m_state = CallState::Ringing;
    qint64 m_roomId = 0;
    CallParticipant m_caller;
    CallParticipant m_callee;
};
