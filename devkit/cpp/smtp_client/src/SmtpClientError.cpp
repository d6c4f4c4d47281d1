/*
 * Turns an error number into an identifier for logs and a sentence for users. The number may lie
 * outside the enum, so both switches are followed by a fallback that shows it.
 */
#include "SmtpClientError.h"

#include <QDebug>

SmtpClientError SmtpClientError::fromInt(int value)
{
    // Sets the member directly because the converting constructor accepts only the enum type; no
    // range check takes place.
    SmtpClientError error;
    error.m_value = value;
    return error;
}

QString SmtpClientError::name() const
{
    switch (m_value) {
    case NoError:
        return QStringLiteral("NoError");
    case ConnectionError:
        return QStringLiteral("ConnectionError");
    case AuthError:
        return QStringLiteral("AuthError");
    case SmtpServerError:
        return QStringLiteral("SmtpServerError");
    case InconsistentStateError:
        return QStringLiteral("InconsistentStateError");
    }
    // Reached only for a number outside the enum: fromInt(9).name() logs 9 and returns
    // "Unknown(9)".
    qCritical() << "Unexpected SmtpClientError::m_value:" << m_value;
    return QStringLiteral("Unknown(%1)").arg(m_value);
}

QString SmtpClientError::errorText() const
{
    switch (m_value) {
    case NoError:
        return QString();
    case ConnectionError:
        return QStringLiteral("Connection to SMTP server failed");
    case AuthError:
        return QStringLiteral("Authentication to SMTP server failed");
    case SmtpServerError:
        return QStringLiteral("SMTP server internal error occurred");
    case InconsistentStateError:
        return QStringLiteral("Inconsistent state error");
    }
    // Unlike name(), this fallback logs nothing.
    return QStringLiteral("Unhandled case: ") + QString::number(m_value);
}

QDebug operator<<(QDebug debug, const SmtpClientError &error)
{
    // Restores the caller's spacing and quoting settings on return, which the next line changes.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "SmtpClientError::" << error.name();
    return debug;
}
