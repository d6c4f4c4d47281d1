#pragma once

#include "prime/EnumerationValue.h"

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome a response reports; one signed byte on the wire.
class ResponseErrorCode : public RawEnumerationValue<ResponseErrorCode, qint8>
{
public:
    enum Value : qint8 {
        NoError = 0,
        CommonError = 1,
        ClientError = 2,
        ServerError = 3,
    };

    static constexpr Value nullValue = NoError;
    using RawEnumerationValue::RawEnumerationValue;

    // CommonError, with a critical log line, for a value outside the table.
    static ResponseErrorCode fromInt(int value);

    QString name() const;
};

} // namespace client_server_protocol
