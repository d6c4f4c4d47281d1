#pragma once

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome a response reports; one signed byte on the wire.
class ResponseErrorCode
{
public:
    enum Value : qint8 {
        NoError = 0,
        CommonError = 1,
        ClientError = 2,
        ServerError = 3,
    };

    constexpr ResponseErrorCode() = default;
    constexpr ResponseErrorCode(Value value) : m_value(value) {}
    // Keeps any number, also one outside the table; fromInt is the checked conversion.
    explicit constexpr ResponseErrorCode(qint8 rawValue) : m_value(rawValue) {}

    // CommonError, with a critical log line, for a value outside the table.
    static ResponseErrorCode fromInt(int value);

    constexpr qint8 value() const { return m_value; }
    QString name() const;

    constexpr bool operator==(const ResponseErrorCode &other) const = default;

private:
    qint8 m_value = NoError;
};

} // namespace client_server_protocol
