#pragma once

#include <QString>

namespace client_server_protocol {

class Response;

// The text of the answers that print one member in a form of its own, without the debug builder:
// "Type[m_requestId=2, m_error=..., label=value]", or "Type[Null]" for the null answer.
class BareResponseText
{
public:
    static QString toString(const Response &response, const char *label, const QString &value);
};

} // namespace client_server_protocol
