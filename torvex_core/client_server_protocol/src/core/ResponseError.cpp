/*
 * Writes a response's outcome as bytes and reads it back, with zero bytes standing for success.
 * toByteArray puts the code first and the text second, and fromByteArray must read them in that
 * same order. Bytes that cannot be read come back as the default error, so a caller cannot tell
 * them from success by the result.
 */
#include "core/ResponseError.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace client_server_protocol {

ResponseError::ResponseError(ResponseErrorCode errorCode, const QString &errorText)
    : m_errorCode(errorCode)
    , m_errorText(errorText)
{
}

ResponseError ResponseError::commonError(const QString &errorText)
{
    return ResponseError(ResponseErrorCode::CommonError, errorText);
}

QByteArray ResponseError::toByteArray() const
{
    if (m_errorCode == ResponseErrorCode::NoError)
        return QByteArray();
    ArgList args;
    args.addInt8(m_errorCode.value());
    args.addString(m_errorText);
    return args.toByteArray();
}

ResponseError ResponseError::fromByteArray(const QByteArray &serializedResponseError)
{
    if (serializedResponseError.isEmpty())
        return ResponseError();
    ArgList args;
    if (!ArgList::fromByteArray(serializedResponseError, &args)) {
        qCritical() << "Invalid serializedResponseError";
        return ResponseError();
    }
    ArgReader it(args);
    const qint8 errorCodeValue = it.readInt8();
    const QString errorText = it.readString();
    // One check after both reads is enough, because the reader keeps an error from either of them.
    if (it.hasError()) {
        qCritical() << QString(QStringLiteral("Wrong args; it=") + it.toString());
        return ResponseError();
    }
    // An unknown code such as 9 becomes CommonError here and keeps the text that came with it.
    return ResponseError(ResponseErrorCode::fromInt(errorCodeValue), errorText);
}

QString ResponseError::toString() const
{
    DebugStringBuilder builder(QStringLiteral("ResponseError"));
    builder.add(QStringLiteral("m_errorCode.name()"), m_errorCode.name());
    builder.add(QStringLiteral("m_errorText"), m_errorText);
    return builder.toString();
}

} // namespace client_server_protocol
