#pragma once

#include "prime/EnumerationValue.h"
#include "serialization/ItemCodec.h"

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// Why a call ended; one signed byte on the wire.
class CallEndReason : public EnumerationValue<CallEndReason, qint32>
{
public:
    enum Value : qint32 {
        Failed = 0,
        RemoteEnded = 1,
        Canceled = 2,
        Declined = 3,
        AnsweredElsewhere = 4,
        DeclinedElsewhere = 5,
        Unanswered = 6,
    };

    constexpr CallEndReason() : EnumerationValue(Failed) {}
    using EnumerationValue::EnumerationValue;

    // Failed, with a critical log line, for a value outside the table.
    static CallEndReason fromInt(int value);

    constexpr qint32 value() const { return m_value; }
    QString name() const;
};

} // namespace client_server_protocol

template <>
struct ItemCodec<client_server_protocol::CallEndReason>
    : EnumerationItemCodec<client_server_protocol::CallEndReason, qint8>
{
};
