#pragma once

#include "prime/HostPort.h"

#include <QString>
#include <QtGlobal>

// The start options of the server object, filled by the application from its command line.
class TorvexServerConfig
{
public:
    static constexpr qint32 DefaultWebApiSessionTimeoutInSec = 1800;
    static constexpr qint32 DefaultMobileSessionTimeoutInSec = 604800;

    bool operator==(const TorvexServerConfig &other) const = default;
    QString toString() const;

    HostPort m_listenHostPort;
    bool m_isCloudModeEnabled = false;
    // The storage directory followed by "/attachments".
    QString m_attachmentsDir;
    qint32 m_webApiSessionTimeoutInSec = DefaultWebApiSessionTimeoutInSec;
    qint32 m_mobileSessionTimeoutInSec = DefaultMobileSessionTimeoutInSec;
};
