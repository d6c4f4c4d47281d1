#pragma once

#include "enums/ClientType.h"

#include <QtGlobal>

// The session time-outs of the server's start options, in seconds as the command line gives them.
class UserSessionTimeouts
{
public:
    static constexpr qint32 DefaultWebApiSessionTimeoutInSec = 1800;
    static constexpr qint32 DefaultMobileSessionTimeoutInSec = 604800;
    static constexpr qint64 NoTimeout = -1;

    UserSessionTimeouts() = default;
    UserSessionTimeouts(qint32 webApiSessionTimeoutInSec, qint32 mobileSessionTimeoutInSec);

    qint32 webApiSessionTimeoutInSec() const { return m_webApiSessionTimeoutInSec; }
    qint32 mobileSessionTimeoutInSec() const { return m_mobileSessionTimeoutInSec; }

    // Worked out in 64 bits, so a large option cannot wrap; NoTimeout for the desktop kinds and Unknown.
    qint64 timeoutInMillis(ClientType clientType) const;

    bool operator==(const UserSessionTimeouts &other) const = default;

private:
    qint32 m_webApiSessionTimeoutInSec = DefaultWebApiSessionTimeoutInSec;
    qint32 m_mobileSessionTimeoutInSec = DefaultMobileSessionTimeoutInSec;
};
