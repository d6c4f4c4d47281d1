#pragma once

#include <QDebug>
#include <QMetaType>
#include <QString>

// The outcome of sending one mail.
class SmtpClientError
{
public:
    enum Value {
        NoError = 0,
        ConnectionError = 1,
        AuthError = 2,
        SmtpServerError = 3,
        InconsistentStateError = 4,
    };

    SmtpClientError() = default;
    SmtpClientError(Value value)
        : m_value(value)
    {
    }
    // Keeps any number, so that an unexpected one is still named by it.
    static SmtpClientError fromInt(int value);

    int value() const { return m_value; }
    // An unknown value is logged at Critical and named "Unknown(<value>)".
    QString name() const;
    // For users: empty for NoError.
    QString errorText() const;

    bool operator==(const SmtpClientError &other) const = default;

private:
    int m_value = NoError;
};

// "SmtpClientError::<name>".
QDebug operator<<(QDebug debug, const SmtpClientError &error);

Q_DECLARE_METATYPE(SmtpClientError)
