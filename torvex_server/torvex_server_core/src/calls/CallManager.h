#pragma once

#include "calls/Call.h"
#include "messages/calls/CallEndReason.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class GreenTimer;
class MessageSink;
class TorvexServerServices;
class UserSessionView;

// The registry of one-to-one calls that clients signal through the server. It tells the sessions concerned
// by events (or the callee's unconnected devices by push) and ends calls that ring for more than a minute.
// No media pass through it.
class CallManager : public QObject
{
    Q_OBJECT

public:
    CallManager(TorvexServerServices *services, QObject *parent = nullptr);

    // Offers the call to every session of the callee user and registers it when at least one was told.
    // Caller and callee must both be related to the room.
    bool startCall(const UserSessionView &callerSession, const QByteArray &callId, qint64 roomId,
                   qint64 calleeUserId);
    // True when the call is accepted afterwards; only a session of the callee user can accept.
    bool acceptCall(const UserSessionView &session, const QByteArray &callId);
    // Ends the call as suits its state and the side that ends it; only a participant's session can.
    void endCall(const UserSessionView &session, const QByteArray &callId);

    // Registration order; call ids need not be unique, and every lookup takes the first match.
    const QList<Call> &calls() const { return m_calls; }

private:
    Call *callById(const QByteArray &callId);
    MessageSink *connectionByUserSessionId(const QByteArray &userSessionId) const;
    bool sendIncomingCallEvent(const Call &call, const UserSessionView &calleeSession);
    bool sendIncomingCallPushNotification(const Call &call, const UserSessionView &calleeSession);
    bool sendCallAcceptedEvent(const Call &call);
    void sendCallEndedEvent(const QByteArray &userSessionId, const QByteArray &callId,
                            client_server_protocol::CallEndReason reason);
    void sendCallEndedEventToUser(qint64 userId, const QByteArray &callId,
                                  client_server_protocol::CallEndReason reason,
                                  const QByteArray &exceptUserSessionId = QByteArray());
    void endRingingCall(Call *call, const UserSessionView &session);
    bool isRelatedToRoom(qint64 userId, qint64 roomId) const;

    void onTimerTimeout();
    void endUnansweredCalls();
    void removeEndedCalls();

    TorvexServerServices *const m_services;
    QList<Call> m_calls;
    GreenTimer *const m_timer;
};
