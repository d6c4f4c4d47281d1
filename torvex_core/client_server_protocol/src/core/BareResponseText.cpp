/*
 * Joins a response's type name, request id, error and one labelled value into a debug string by
 * plain concatenation.
 */
#include "core/BareResponseText.h"

#include "core/Response.h"

namespace client_server_protocol {

QString BareResponseText::toString(const Response &response, const char *label, const QString &value)
{
    const QString head = response.type().name() + QLatin1Char('[');
    // A null response ends here, so label and value go unused.
    if (response.isNull())
        return head + QStringLiteral("Null]");
    // The value goes in as given, without quotes or escaping.
    return head + QStringLiteral("m_requestId=") + QString::number(response.requestId())
           + QStringLiteral(", m_error=") + response.error().toString() + QStringLiteral(", ")
           + QLatin1String(label) + QLatin1Char('=') + value + QLatin1Char(']');
}

} // namespace client_server_protocol
