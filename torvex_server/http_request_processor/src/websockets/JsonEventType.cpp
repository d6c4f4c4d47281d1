/*
 * Ties the JsonEventType values to the names the stream writes as "type", so a new value needs a
 * row in this table.
 */
#include "websockets/JsonEventType.h"

#include "prime/EnumerationTable.h"

namespace http_request_processor_impl {

namespace {

constexpr EnumerationEntry kJsonEventTypeEntries[] = {
    {JsonEventType::TextMessagesCreated, "TextMessagesCreated"},
};

constexpr EnumerationTable kJsonEventTypeTable(kJsonEventTypeEntries,
    {.nameLogText = "Unexpected JsonEventType value:", .nameLogStyle = UnknownNameLogStyle::PlainNumber});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(JsonEventType, kJsonEventTypeTable)

} // namespace http_request_processor_impl
