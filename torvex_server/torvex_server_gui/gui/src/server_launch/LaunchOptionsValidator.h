#pragma once

#include <QString>
#include <QtGlobal>

// Checks the launch fields before a start and turns the port text into the stored port.
class LaunchOptionsValidator
{
public:
    LaunchOptionsValidator() = delete;

    // Logs the first problem at critical level and returns false; true when all fields are usable. The texts
    // are taken trimmed.
    static bool validate(const QString &host, const QString &port, const QString &storageDir);

    static bool isValidHost(const QString &host);
    // Lenient on purpose: "123.45.6" and "11.2.3." pass.
    static bool passesIpv4Test(const QString &host);
    static bool passesIpv6Test(const QString &host);

    // The port to store for the field's text: a number outside 0..65535 keeps the stored port rather than
    // wrapping into another one; a text that is no number gives 0, which the next start refuses.
    static quint16 portToStore(const QString &portText, quint16 storedPort);
};
