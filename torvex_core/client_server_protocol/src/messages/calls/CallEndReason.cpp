/*
 * Ties each call end reason to its number and its name in one constant table, from which the
 * conversion functions are made.
 */
#include "messages/calls/CallEndReason.h"

#include "prime/EnumerationTable.h"

namespace client_server_protocol {

namespace {

// A reason added to the enum needs an entry here, or its number is treated as unknown.
constexpr EnumerationEntry kCallEndReasonEntries[] = {
    {CallEndReason::Failed, "Failed"},
    {CallEndReason::RemoteEnded, "RemoteEnded"},
    {CallEndReason::Canceled, "Canceled"},
    {CallEndReason::Declined, "Declined"},
    {CallEndReason::AnsweredElsewhere, "AnsweredElsewhere"},
    {CallEndReason::DeclinedElsewhere, "DeclinedElsewhere"},
    {CallEndReason::Unanswered, "Unanswered"},
};

// A number without an entry, such as 7, becomes Failed and is logged with the text given here.
constexpr EnumerationTable kCallEndReasonTable(kCallEndReasonEntries,
                                               {.fallback = CallEndReason::Failed,
                                                .fromIntLogText = "Unexpected CallEndReason value:",
                                                .nameLogText = "Unhandled m_value:",
                                                .nameLogStyle = UnknownNameLogStyle::PlainNumber});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(CallEndReason, kCallEndReasonTable)

} // namespace client_server_protocol
