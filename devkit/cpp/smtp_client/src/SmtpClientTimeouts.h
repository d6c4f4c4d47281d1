#pragma once

#include <QtGlobal>

// How long the SMTP client waits for the server, in milliseconds. A server that stalls past a limit loses
// the connection, which is then treated like any other dropped connection (retried after the reconnect delay).
struct SmtpClientTimeouts
{
    // TCP connection, and each TLS handshake.
    qint64 m_connectMillis = 30000;
    // Each reply, counted from the command (or, for the greeting, from the connection).
    qint64 m_replyMillis = 60000;
    // The reply to the message content, which the server may check at length before answering.
    qint64 m_contentReplyMillis = 600000;
    // Pause before a new connection after a transient failure.
    qint64 m_reconnectMillis = 5000;
};
