#pragma once

#include "prime/EnumerationValue.h"

#include <QString>
#include <QtGlobal>

namespace http_request_processor_impl {

// The kinds of event the WebSocket stream sends.
class JsonEventType : public RawEnumerationValue<JsonEventType, qint32>
{
public:
    enum Value : qint32 {
        TextMessagesCreated = 0,
    };
    static constexpr Value nullValue = TextMessagesCreated;

    using RawEnumerationValue::RawEnumerationValue;

    static JsonEventType fromInt(int intValue);
    // An unknown value is logged at level Critical and named by its number.
    QString name() const;
};

} // namespace http_request_processor_impl
