#pragma once

#include "server/TorvexServerConfig.h"
#include "prime/HostPort.h"

#include <QTemporaryDir>

// The configuration of the server benchmarks: a loopback port the system picks, attachments in the benchmark's
// own temporary folder.
inline TorvexServerConfig loopbackBenchServerConfig(const QTemporaryDir &folder)
{
    TorvexServerConfig config;
    config.m_listenHostPort = HostPort(QStringLiteral("127.0.0.1"), 0);
    config.m_attachmentsDir = folder.filePath(QStringLiteral("attachments"));
    return config;
}
