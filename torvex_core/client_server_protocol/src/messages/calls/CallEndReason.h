#pragma once

#include "prime/EnumerationValue.h"

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// Why a call ended; one signed byte on the wire.
class CallEndReason : public EnumerationValue<CallEndReason, qint8>
{
public:
    enum Value : qint8 {
        Failed = 0,
        RemoteEnded = 1,
        Canceled = 2,
        Declined = 3,
        AnsweredElsewhere = 4,
        DeclinedElsewhere = 5,
        Unanswered = 6,
    };

    static constexpr Value nullValue = Failed;
    using EnumerationValue::EnumerationValue;

    // Failed, with a critical log line, for a value outside the table.
    static CallEndReason fromInt(int value);

    QString name() const;
};

} // namespace client_server_protocol
