#pragma once

#include <QByteArray>
#include <QtGlobal>

// One video frame event sent to the receiving session and not yet confirmed; once confirmed, the same record
// is a delay sample of its sender's stream.
struct PendingSvcVideoFrameEvent
{
    QByteArray m_senderUserSessionId;
    qint64 m_svcVideoFrameEventId = 0;
    qint64 m_sentUtcMillis = 0;
    // The receiving client's clock at confirmation; 0 until then.
    qint64 m_receivedUtcMillis = 0;
    // When it was sent on the monotonic clock, so that an unconfirmed event can expire whatever the wall
    // clock does.
    qint64 m_sentMonotonicMillis = 0;
};
