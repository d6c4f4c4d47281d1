#include "prime/HostPort.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace {

// The C parser sees bytes up to the first NUL, so only printable ASCII texts are handed to it.
bool isPrintableAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 33 || c.unicode() > 126)
            return false;
    }
    return true;
}

bool isIpv4Literal(const QString &text)
{
    in_addr address{};
    return isPrintableAscii(text) && inet_pton(AF_INET, text.toLatin1().constData(), &address) == 1;
}

// A zone suffix ("fe80::1%eth0") belongs to link-local literals; only the address before it is checked.
bool isIpv6Literal(const QString &text)
{
    const qsizetype zoneStart = text.indexOf(QLatin1Char('%'));
    if (zoneStart == 0 || zoneStart == text.size() - 1)
        return false;
    const QString address = zoneStart < 0 ? text : text.left(zoneStart);
    in6_addr parsed{};
    return isPrintableAscii(text) && inet_pton(AF_INET6, address.toLatin1().constData(), &parsed) == 1;
}

bool isBracketed(const QString &host)
{
    return host.size() >= 2 && host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'));
}

// Names are not checked against the host-name grammar (international names are resolvable too); they
// only must not hold characters that can never be part of one, so that text like "a:b" is no name.
bool isPlausibleName(const QString &host)
{
    for (const QChar c : host) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char(':') || c == QLatin1Char('[') || c == QLatin1Char(']')
            || c == QLatin1Char('/') || c == QLatin1Char('%'))
            return false;
    }
    return true;
}

} // namespace

HostPort::HostPort(const QString &host, quint16 port)
    : m_isNull(false)
    , m_host(host)
    , m_port(port)
{
}

HostPort HostPort::fromString(const QString &text)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    const QString host = text.left(colon).trimmed();
    if (host.isEmpty())
        return {};
    bool ok = false;
    const quint16 port = text.mid(colon + 1).trimmed().toUShort(&ok, 10);
    if (!ok)
        return {};
    return HostPort(host, port);
}

bool HostPort::isValid() const
{
    return !m_isNull && !m_host.trimmed().isEmpty() && m_port != 0;
}

HostPort::HostKind HostPort::hostKind() const
{
    if (m_isNull || m_host.isEmpty())
        return HostKind::Invalid;
    if (isBracketed(m_host))
        return isIpv6Literal(m_host.mid(1, m_host.size() - 2)) ? HostKind::Ipv6Literal : HostKind::Invalid;
    if (isIpv6Literal(m_host))
        return HostKind::Ipv6Literal;
    if (isIpv4Literal(m_host))
        return HostKind::Ipv4Literal;
    return isPlausibleName(m_host) ? HostKind::Name : HostKind::Invalid;
}

QString HostPort::hostWithoutBrackets() const
{
    if (isBracketed(m_host) && hostKind() == HostKind::Ipv6Literal)
        return m_host.mid(1, m_host.size() - 2);
    return m_host;
}

QString HostPort::toHostPortString() const
{
    return m_host + QLatin1Char(':') + QString::number(m_port);
}

QString HostPort::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("HostPort::toString")));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_host"), m_host);
    builder.addInt(QStringLiteral("m_port"), m_port);
    return builder.toString();
}
