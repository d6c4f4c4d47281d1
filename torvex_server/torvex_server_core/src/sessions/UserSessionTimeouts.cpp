/*
 * Chooses the configured seconds by client kind and converts them to milliseconds.
 */
#include "sessions/UserSessionTimeouts.h"

UserSessionTimeouts::UserSessionTimeouts(qint32 webApiSessionTimeoutInSec, qint32 mobileSessionTimeoutInSec)
    : m_webApiSessionTimeoutInSec(webApiSessionTimeoutInSec)
    , m_mobileSessionTimeoutInSec(mobileSessionTimeoutInSec)
{
}

qint64 UserSessionTimeouts::timeoutInMillis(ClientType clientType) const
{
    switch (clientType.value()) {
    case ClientType::Web:
        return qint64(m_webApiSessionTimeoutInSec) * 1000;
    case ClientType::Android:
    case ClientType::iOS:
        // Widened before multiplying: from 2147484 s on, the product would exceed 32 bits.
        return qint64(m_mobileSessionTimeoutInSec) * 1000;
    // Listed by name without a default label, so compilers can warn about an unhandled new kind.
    case ClientType::Unknown:
    case ClientType::Windows:
    case ClientType::MacOS:
    case ClientType::LinuxDesktop:
        break;
    }
    return NoTimeout;
}
