#pragma once

#include "SmtpClientError.h"

#include <QAbstractSocket>
#include <QString>

namespace email_kit_impl {

// Why the SMTP connection ended; null while nothing went wrong.
class SmtpSocketError
{
public:
    enum Kind {
        None = 0,
        Connection = 1,
        Encryption = 2,
        SmtpServer = 3,
        Auth = 4,
        Other = 5,
    };

    SmtpSocketError() = default;
    explicit SmtpSocketError(Kind kind)
        : m_isNull(false)
        , m_kind(kind)
    {
    }
    // Null for UnknownSocketError.
    static SmtpSocketError fromSocketError(QAbstractSocket::SocketError error);

    bool isNull() const { return m_isNull; }
    Kind kind() const { return m_kind; }
    // Transient: the socket connects again and the queue waits.
    bool isRecoverable() const { return m_kind == None || m_kind == Connection; }
    SmtpClientError toClientError() const;

    QString toString() const;
    bool operator==(const SmtpSocketError &other) const = default;

private:
    bool m_isNull = true;
    Kind m_kind = None;
};

} // namespace email_kit_impl
