#pragma once

#include "core/ResponseErrorCode.h"

#include <QByteArray>
#include <QString>

namespace client_server_protocol {

// The outcome a response carries: a code and a text for people.
class ResponseError
{
public:
    ResponseError() = default;
    ResponseError(ResponseErrorCode errorCode, const QString &errorText);

    static ResponseError commonError(const QString &errorText);

    ResponseErrorCode errorCode() const { return m_errorCode; }
    const QString &errorText() const { return m_errorText; }

    // No bytes for NoError (whatever the text), else an ArgList of the code (Int8) and the text (String).
    QByteArray toByteArray() const;
    // Never fails: malformed bytes give NoError after a critical log line, as the wire has always been read.
    static ResponseError fromByteArray(const QByteArray &serializedResponseError);

    QString toString() const;

    bool operator==(const ResponseError &other) const = default;

private:
    ResponseErrorCode m_errorCode;
    QString m_errorText;
};

} // namespace client_server_protocol
