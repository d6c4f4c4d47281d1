#pragma once

#include <QByteArray>
#include <QtGlobal>

// One side of a call; the callee's session stays empty until one of its sessions answers.
struct CallParticipant
{
    qint64 m_userId = 0;
    QByteArray m_userSessionId;

    bool operator==(const CallParticipant &other) const = default;
};
