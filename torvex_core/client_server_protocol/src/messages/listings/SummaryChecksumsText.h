#pragma once

#include "values/IdValueList.h"

#include <QByteArray>
#include <QString>

namespace client_server_protocol {

class Response;

// The debug text shared by the two summary-checksum responses, in a form of its own rather than the text
// builder's: "<type>[m_requestId=4, m_error=..., m_roomIdToChecksumMap{2:<hex>, 5:<hex>}]", and "<type>[Null]"
// for a null message.
class SummaryChecksumsText
{
public:
    static QString build(const Response &response, const IdValueList<QByteArray> &roomIdToChecksumMap);
};

} // namespace client_server_protocol
