#pragma once

#include "prime/EnumerationValue.h"

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome a response reports; one signed byte on the wire.
class ResponseErrorCode : public EnumerationValue<ResponseErrorCode, qint8>
{
public:
    enum Value : qint8 {
        NoError = 0,
        CommonError = 1,
        ClientError = 2,
        ServerError = 3,
    };

    constexpr ResponseErrorCode() : EnumerationValue(NoError) {}
    using EnumerationValue::EnumerationValue;
    // Keeps any number, also one outside the table; fromInt is the checked conversion.
    explicit constexpr ResponseErrorCode(qint8 rawValue) : EnumerationValue(rawValue) {}

    // CommonError, with a critical log line, for a value outside the table.
    static ResponseErrorCode fromInt(int value);

    constexpr qint8 value() const { return m_value; }
    QString name() const;
};

} // namespace client_server_protocol
