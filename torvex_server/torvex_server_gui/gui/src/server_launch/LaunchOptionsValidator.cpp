/*
 * Decides whether the launch fields can be used for a start and converts the port text for
 * storage. The check works on text alone, apart from one look at the file system for the storage
 * path; host names other than localhost are refused, not looked up. Checking and storing are
 * separate, so a port of 0 can be stored although the check refuses it.
 */
#include "server_launch/LaunchOptionsValidator.h"

#include <QDebug>
#include <QFileInfo>

namespace {

bool isHexDigit(QChar character)
{
    return character.isDigit() || (character >= QLatin1Char('a') && character <= QLatin1Char('f'))
           || (character >= QLatin1Char('A') && character <= QLatin1Char('F'));
}

bool isValidPort(const QString &port)
{
    bool ok = false;
    const uint value = port.toUInt(&ok, 10);
    // Port 0 is refused along with text that is no number; 65535 is the last one accepted.
    return ok && value >= 1 && value <= 65535;
}

} // namespace

bool LaunchOptionsValidator::validate(const QString &hostText, const QString &portText,
                                      const QString &storageDirText)
{
    const QString host = hostText.trimmed();
    const QString port = portText.trimmed();
    const QString storageDir = storageDirText.trimmed();
    if (host.isEmpty()) {
        qCritical() << "Listen host is not specified.";
        return false;
    }
    if (!isValidHost(host)) {
        qCritical() << "Invalid listen host ip address:" << host;
        return false;
    }
    if (port.isEmpty()) {
        qCritical() << "Listen port is not specified.";
        return false;
    }
    if (!isValidPort(port)) {
        qCritical() << "Invalid port:" << port;
        return false;
    }
    if (storageDir.isEmpty()) {
        qCritical() << "Storage directory is not specified.";
        return false;
    }
    const QFileInfo storageInfo(storageDir);
    // A path that does not exist yet passes; only an existing entry that is no directory is
    // refused.
    if (storageInfo.exists() && !storageInfo.isDir()) {
        qCritical() << "Specified storage directory is not a directory:" << storageDir;
        return false;
    }
    return true;
}

bool LaunchOptionsValidator::isValidHost(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || passesIpv4Test(host)
           || passesIpv6Test(host);
}

bool LaunchOptionsValidator::passesIpv4Test(const QString &host)
{
    if (host.size() < 7)
        return false;
    int dots = 0;
    int runLength = 0;
    int runValue = 0;
    for (const QChar character : host) {
        if (character.isDigit()) {
            runValue = runValue * 10 + character.digitValue();
            // Checked at each digit, so the value stays small however long the text is: "256"
            // fails at its third digit, "0001" at its fourth.
            if (++runLength > 3 || runValue > 255)
                return false;
        } else if (character == QLatin1Char('.')) {
            // A dot needs digits before it, which refuses "1..2.3.4". Dots are capped at three,
            // but fewer are not refused.
            if (runLength == 0 || ++dots > 3)
                return false;
            runLength = 0;
            runValue = 0;
        } else {
            return false;
        }
    }
    return true;
}

bool LaunchOptionsValidator::passesIpv6Test(const QString &host)
{
    if (host.size() < 2)
        return false;
    // Separators counts only the colons that close a group of digits. For "fe80::1" the first
    // colon closes "fe80", the second marks the double colon, and the final "1" adds a group: 1 +
    // 1 = 2 groups.
    int separators = 0;
    int groupLength = 0;
    int colonsInRow = 0;
    bool doubleColonSeen = false;
    for (qsizetype index = 0; index < host.size(); ++index) {
        const QChar character = host.at(index);
        if (isHexDigit(character)) {
            if (++groupLength > 4)
                return false;
            colonsInRow = 0;
            continue;
        }
        if (character != QLatin1Char(':'))
            return false;
        if (groupLength > 0) {
            if (++separators > 7)
                return false;
        } else if (index == 0) {
            // Only the first half of a leading double colon.
            if (host.at(1) != QLatin1Char(':'))
                return false;
        } else if (colonsInRow == 1 && !doubleColonSeen) {
            // Second colon in a row. It is accepted once, so "1::2::3" and ":::" both fail.
            doubleColonSeen = true;
        } else {
            return false;
        }
        ++colonsInRow;
        groupLength = 0;
    }
    const int groups = separators + (groupLength > 0 ? 1 : 0);
    // A double colon stands for at least one missing group, so fewer than eight may be written
    // out; without it exactly eight are needed.
    return doubleColonSeen ? groups < 8 : groups == 8;
}

quint16 LaunchOptionsValidator::portToStore(const QString &portText, quint16 storedPort)
{
    bool ok = false;
    // Read as a 64-bit number, so that 65537 is seen as out of range and does not become 1 in the
    // cast.
    const qlonglong value = portText.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return 0;
    return value >= 0 && value <= 65535 ? static_cast<quint16>(value) : storedPort;
}
