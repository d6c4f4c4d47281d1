/*
 * Keeps the state of one call, which starts as ringing, can be accepted once and can be ended from
 * any state. The callee is at first only a user; the session is filled in when one of that user's
 * sessions answers.
 */
#include "calls/Call.h"

#include "core/UserSessionIdHash.h"
#include "prime/DebugStringBuilder.h"

namespace {

QString callSessionIdHashText(const QByteArray &userSessionId)
{
    // A callee has no session until the call is accepted, and the text then shows an empty value
    // instead of the hash of nothing.
    if (userSessionId.isEmpty())
        return QString();
    return QString::fromLatin1(client_server_protocol::calcUserSessionIdHash(userSessionId).toHex());
}

} // namespace

Call::Call(const QByteArray &callId, qint64 startedUtcMillis, qint64 roomId, const CallParticipant &caller,
           qint64 calleeUserId)
    : m_callId(callId)
    , m_startedUtcMillis(startedUtcMillis)
    , m_roomId(roomId)
    , m_caller(caller)
    , m_callee{calleeUserId, QByteArray()}
{
}

void Call::accept(const QByteArray &calleeUserSessionId)
{
    // A late or repeated answer must not replace the session that already took the call.
    if (m_state != CallState::Ringing)
        return;
    m_state = CallState::Accepted;
    m_callee.m_userSessionId = calleeUserSessionId;
}

void Call::end()
{
    m_state = CallState::Ended;
}

QString Call::toString() const
{
    DebugStringBuilder builder(QStringLiteral("Call"));
    builder.add(QStringLiteral("m_callId"), QString::fromLatin1(m_callId.toHex()));
    builder.addInt64(QStringLiteral("m_startedUtcMillis"), m_startedUtcMillis);
    builder.add(QStringLiteral("m_state"), m_state.name());
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_caller.m_userId"), m_caller.m_userId);
    builder.add(QStringLiteral("m_caller.userSessionIdHash"), callSessionIdHashText(m_caller.m_userSessionId));
    builder.addInt64(QStringLiteral("m_callee.m_userId"), m_callee.m_userId);
    builder.add(QStringLiteral("m_callee.userSessionIdHash"), callSessionIdHashText(m_callee.m_userSessionId));
    return builder.toString();
}
