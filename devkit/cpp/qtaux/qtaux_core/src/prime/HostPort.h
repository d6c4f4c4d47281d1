#pragma once

#include <QString>
#include <QtGlobal>

// A network endpoint: a host text and a 16-bit port, written HOST:PORT.
//
// The host is kept exactly as given (not resolved, not lower-cased). It is one of:
// - a host name such as "localhost" or "chat.example.com", which a user of the endpoint resolves;
// - an IPv4 literal such as "127.0.0.1";
// - an IPv6 literal, bare ("::1", as the last-colon split of "::1:8443" gives it) or in square
//   brackets ("[::1]", as in "[::1]:8443").
// hostKind() tells these apart and hostWithoutBrackets() gives the text to hand to an address parser
// or resolver, so that "[::1]" and "::1" name the same address.
class HostPort
{
public:
    enum class HostKind
    {
        Invalid, // null value, empty host, or a text that is neither a name nor an IP literal
        Name,
        Ipv4Literal,
        Ipv6Literal,
    };

    HostPort() = default;
    HostPort(const QString &host, quint16 port);

    // Splits at the last ":" and trims both sides; an empty host or a port text that is not a number
    // from 0 to 65535 gives the null value. Nothing is logged: the caller reports the bad text.
    static HostPort fromString(const QString &text);

    bool isNull() const { return m_isNull; }
    const QString &host() const { return m_host; }
    quint16 port() const { return m_port; }

    // Not null, a non-blank host and a port other than 0.
    bool isValid() const;

    HostKind hostKind() const;
    // The host with one enclosing pair of square brackets removed when it is a bracketed IPv6 literal;
    // any other host as stored.
    QString hostWithoutBrackets() const;

    QString toHostPortString() const;
    // The debug text: HostPort[Null], or HostPort[m_host=127.0.0.1, m_port=8443].
    QString toString() const;

    bool operator==(const HostPort &other) const = default;

private:
    bool m_isNull = true;
    QString m_host;
    quint16 m_port = 0;
};
