/*
 * Carries calls from ringing through acceptance to their end and tells the sessions concerned. The
 * three public requests look up or create a Call in m_calls, send events over each session's
 * latest connection and then change the state. Ending a call only marks it; a timer tick removes
 * it later and also drops calls that rang too long. While a call rings, all sessions of the callee
 * are addressed, but once it is accepted only the session that answered.
 */
#include "calls/CallManager.h"

#include "core/UserSessionIdHash.h"
#include "green_timer/GreenTimer.h"
#include "messages/calls/CallAcceptedEvent.h"
#include "messages/calls/CallEndedEvent.h"
#include "messages/calls/IncomingCallEvent.h"
#include "services/MessageSink.h"
#include "services/ServerClock.h"
#include "services/TorvexServerServices.h"
#include "services/UserSessionView.h"

#include <QDebug>

#include <algorithm>

using client_server_protocol::CallEndReason;

namespace {

// The ringing limit is checked once per tick, so an unanswered call ends up to about a second
// after its 60 seconds are over.
constexpr qint64 CallTimerIntervalMillis = 1000;
constexpr qint64 CallRingingLimitMillis = 60000;

QString callIdHex(const QByteArray &callId)
{
    return QString::fromLatin1(callId.toHex());
}

// Logs name a session by the hash of its id only: the id itself is the client's secret.
QString callSessionHashHex(const QByteArray &userSessionId)
{
    return QString::fromLatin1(client_server_protocol::calcUserSessionIdHash(userSessionId).toHex());
}

} // namespace

CallManager::CallManager(TorvexServerServices *services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_timer(new GreenTimer(this))
{
    connect(m_timer, &GreenTimer::timeout, this, &CallManager::onTimerTimeout);
    m_timer->startWithInterval(CallTimerIntervalMillis);
}

// Returns true only if at least one session of the callee was reached by an event or a push
// notification. False covers both a refused room and a callee nobody could tell.
bool CallManager::startCall(const UserSessionView &callerSession, const QByteArray &callId, qint64 roomId,
                            qint64 calleeUserId)
{
    qDebug().noquote() << QStringLiteral("Start call request received\n  callId: %1\n  caller: %2, session: %3\n"
                                         "  callee: %4\n")
                              .arg(callIdHex(callId))
                              .arg(callerSession.userId())
                              .arg(callSessionHashHex(callerSession.userSessionId()))
                              .arg(calleeUserId);

    if (!isRelatedToRoom(callerSession.userId(), roomId) || !isRelatedToRoom(calleeUserId, roomId)) {
        qWarning().noquote() << QStringLiteral("Start call refused: caller and callee must both be related to the "
                                               "room\n  callId: %1\n  caller: %2\n  callee: %3\n  roomId: %4\n")
                                    .arg(callIdHex(callId))
                                    .arg(callerSession.userId())
                                    .arg(calleeUserId)
                                    .arg(roomId);
        return false;
    }

    // Built before it is known whether the call will be kept, because the events and notifications
    // take their values from it.
    const Call call(callId, ServerClock::utcMillis(), roomId,
                    CallParticipant{callerSession.userId(), callerSession.userSessionId()}, calleeUserId);
    bool isCalleeTold = false;
    // Every session, the caller's own too when users call themselves.
    for (const UserSessionView &calleeSession : m_services->userSessionsByUserId(calleeUserId)) {
        // No early exit after the first success: each session has to ring, and one that was
        // reached is enough for the result.
        if (sendIncomingCallEvent(call, calleeSession))
            isCalleeTold = true;
    }
    // A call that reached nobody is not stored, so a later accept or end with its id finds
    // nothing.
    if (isCalleeTold)
        m_calls.append(call);
    return isCalleeTold;
}

bool CallManager::acceptCall(const UserSessionView &session, const QByteArray &callId)
{
    qDebug().noquote() << QStringLiteral("Accept call request received\n  callId: %1\n  callee: %2, session: %3\n")
                              .arg(callIdHex(callId))
                              .arg(session.userId())
                              .arg(callSessionHashHex(session.userSessionId()));

    // Points into m_calls and is valid only until that list changes. This is one reason why ending
    // a call sets its state and leaves the removal to the timer.
    Call *const call = callById(callId);
    if (!call || call->callee().m_userId != session.userId())
        return false;

    // Events go out only on the step out of ringing, so a repeated request does not send them
    // again.
    if (call->state() == CallState::Ringing) {
        // The caller is told first. Only when that works do the callee's other sessions stop
        // ringing, and the one that answered is left out because it gets the result of this
        // request.
        if (sendCallAcceptedEvent(*call)) {
            sendCallEndedEventToUser(session.userId(), call->callId(), CallEndReason::AnsweredElsewhere,
                                     session.userSessionId());
            call->accept(session.userSessionId());
        } else {
            // The caller cannot learn of the answer, so the call is over; nobody is told.
            call->end();
        }
    }
    // Read after the step above, so it is false when the caller could not be told or the call had
    // ended before.
    return call->state() == CallState::Accepted;
}

void CallManager::endCall(const UserSessionView &session, const QByteArray &callId)
{
    qDebug().noquote() << QStringLiteral("End call command received\n  callId: %1\n  userId: %2, session: %3\n")
                              .arg(callIdHex(callId))
                              .arg(session.userId())
                              .arg(callSessionHashHex(session.userSessionId()));

    Call *const call = callById(callId);
    // A user who is on neither side gets the same treatment as an unknown id, so the log line does
    // not tell the two apart.
    if (!call || (session.userId() != call->caller().m_userId && session.userId() != call->callee().m_userId)) {
        qDebug().noquote() << QStringLiteral("Call not found\n  callId: %1\n").arg(callIdHex(callId));
        return;
    }

    switch (call->state().value()) {
    case CallState::Ringing:
        endRingingCall(call, session);
        break;
    case CallState::Accepted:
        // Only the one session of the other side takes part in the call.
        if (session.userId() == call->caller().m_userId)
            sendCallEndedEvent(call->callee().m_userSessionId, call->callId(), CallEndReason::RemoteEnded);
        else
            sendCallEndedEvent(call->caller().m_userSessionId, call->callId(), CallEndReason::RemoteEnded);
        call->end();
        break;
    // An ended call can stay in the list until the next tick; a second end command then sends
    // nothing.
    case CallState::Ended:
        break;
    }
}

// Returns null for an unknown id. The pointer leads into the list itself, so changes made through
// it are kept, but it must not be held across an append or a removal.
Call *CallManager::callById(const QByteArray &callId)
{
    for (Call &call : m_calls) {
        if (call.callId() == callId)
            return &call;
    }
    return nullptr;
}

MessageSink *CallManager::connectionByUserSessionId(const QByteArray &userSessionId) const
{
    return m_services->latestConnectionByUserSessionId(userSessionId);
}

// The result says whether this session was told. A connected session gets the event; the push
// notification is only the fallback for one without a connection.
bool CallManager::sendIncomingCallEvent(const Call &call, const UserSessionView &calleeSession)
{
    MessageSink *const connection = connectionByUserSessionId(calleeSession.userSessionId());
    if (!connection)
        return sendIncomingCallPushNotification(call, calleeSession);

    connection->sendToClient(
        client_server_protocol::IncomingCallEvent(call.callId(), call.roomId(), call.caller().m_userId));
    qDebug().noquote() << QStringLiteral("Incoming call event sent\n  callId: %1\n  caller: %2, session: %3\n"
                                         "  callee: %4, session: %5\n")
                              .arg(callIdHex(call.callId()))
                              .arg(call.caller().m_userId)
                              .arg(callSessionHashHex(call.caller().m_userSessionId))
                              .arg(call.callee().m_userId)
                              .arg(callSessionHashHex(calleeSession.userSessionId()));
    return true;
}

bool CallManager::sendIncomingCallPushNotification(const Call &call, const UserSessionView &calleeSession)
{
    // Without a device token there is no way to reach this session, so it does not count as told.
    if (calleeSession.callPushNotificationDeviceToken().isEmpty())
        return false;
    m_services->sendIncomingCallPushNotification(call, calleeSession);
    // Means that the notification was handed over, not that it reached the device.
    return true;
}

// Sends nothing and returns false if the caller's session has no connection; acceptCall relies on
// this to end the call instead of accepting it.
bool CallManager::sendCallAcceptedEvent(const Call &call)
{
    MessageSink *const connection = connectionByUserSessionId(call.caller().m_userSessionId);
    if (!connection)
        return false;

    connection->sendToClient(client_server_protocol::CallAcceptedEvent(call.callId()));
    qDebug().noquote() << QStringLiteral("Call accepted event sent\n  callId: %1\n  caller: %2, session: %3\n"
                                         "  callee: %4\n")
                              .arg(callIdHex(call.callId()))
                              .arg(call.caller().m_userId)
                              .arg(callSessionHashHex(call.caller().m_userSessionId))
                              .arg(call.callee().m_userId);
    return true;
}

void CallManager::sendCallEndedEvent(const QByteArray &userSessionId, const QByteArray &callId,
                                     CallEndReason reason)
{
    // Built up front because both outcomes log the same values.
    const QString values = QStringLiteral("\n  callId:  %1\n  reason:  %2\n  session: %3\n")
                               .arg(callIdHex(callId), reason.name(), callSessionHashHex(userSessionId));
    MessageSink *const connection = connectionByUserSessionId(userSessionId);
    // A session that is offline misses the event: it is logged but not kept for later, and the
    // caller of this method goes on as usual.
    if (!connection) {
        qWarning().noquote() << QStringLiteral("Unable to send CallEndedEvent (connection not found)") + values;
        return;
    }
    connection->sendToClient(client_server_protocol::CallEndedEvent(callId, reason));
    qDebug().noquote() << QStringLiteral("Call ended event sent") + values;
}

void CallManager::sendCallEndedEventToUser(qint64 userId, const QByteArray &callId, CallEndReason reason,
                                           const QByteArray &exceptUserSessionId)
{
    // The session that caused the event is passed as the exception, since it already knows.
    for (const UserSessionView &session : m_services->userSessionsByUserId(userId)) {
        if (session.userSessionId() != exceptUserSessionId)
            sendCallEndedEvent(session.userSessionId(), callId, reason);
    }
}

// Say user 1 calls user 2, who has sessions A and B. If user 1 ends the call, A and B both get
// Canceled. If A declines, B gets DeclinedElsewhere and the caller's session gets Declined. Users
// who call themselves count as the caller, because that side is checked first.
void CallManager::endRingingCall(Call *call, const UserSessionView &session)
{
    if (session.userId() == call->caller().m_userId) {
        sendCallEndedEventToUser(call->callee().m_userId, call->callId(), CallEndReason::Canceled);
    } else {
        sendCallEndedEventToUser(session.userId(), call->callId(), CallEndReason::DeclinedElsewhere,
                                 session.userSessionId());
        sendCallEndedEvent(call->caller().m_userSessionId, call->callId(), CallEndReason::Declined);
    }
    call->end();
}

bool CallManager::isRelatedToRoom(qint64 userId, qint64 roomId) const
{
    // The lookup gives a null relation when the user has none to the room.
    return !m_services->findUserToRoomRelationByUserIdAndRoomId(userId, roomId).isNull();
}

void CallManager::onTimerTimeout()
{
    // Calls that rang too long are dropped by the first step itself, so the second only has to
    // clear those ended by a request. Accepted calls have no time limit here.
    endUnansweredCalls();
    removeEndedCalls();
}

void CallManager::endUnansweredCalls()
{
    const qint64 now = ServerClock::utcMillis();
    const auto isUnanswered = [now](const Call &call) {
        // The comparison is strict: a call started at 1000 is still ringing at 61000 and counts as
        // unanswered from 61001.
        return call.state() == CallState::Ringing && call.startedUtcMillis() + CallRingingLimitMillis < now;
    };
    // Most ticks end nothing; the list is only rebuilt when something ends.
    if (std::none_of(m_calls.cbegin(), m_calls.cend(), isUnanswered))
        return;
    // The calls to keep are gathered in a second list and swapped in at the end, so m_calls is not
    // altered while it is being walked and events are sent.
    QList<Call> remainingCalls;
    remainingCalls.reserve(m_calls.size());
    for (const Call &call : std::as_const(m_calls)) {
        if (isUnanswered(call)) {
            // The caller is told in the one session that started the call, the callee in every
            // session, as all of them were meant to ring.
            sendCallEndedEvent(call.caller().m_userSessionId, call.callId(), CallEndReason::Unanswered);
            sendCallEndedEventToUser(call.callee().m_userId, call.callId(), CallEndReason::Unanswered);
        } else {
            remainingCalls.append(call);
        }
    }
    m_calls.swap(remainingCalls);
}

void CallManager::removeEndedCalls()
{
    m_calls.removeIf([](const Call &call) { return call.state() == CallState::Ended; });
}
