/*
 * Ties the presence values to their names through one constant table, from which the macro at the
 * end provides the class's conversion functions.
 */
#include "values/PresenceStatus.h"

#include "prime/EnumerationTable.h"

namespace {

// One row per enum value. With no row for 4, fromInt(4) takes the fallback and gives Undefined.
constexpr EnumerationEntry kPresenceStatusEntries[] = {
    {PresenceStatus::Undefined, "Undefined"},
    {PresenceStatus::Offline, "Offline"},
    {PresenceStatus::Available, "Available"},
    {PresenceStatus::Away, "Away"},
    {PresenceStatus::BusyWorking, "BusyWorking"},
    {PresenceStatus::Sleeping, "Sleeping"},
    {PresenceStatus::BusyMeeting, "BusyMeeting"},
};

// The values of this family log without a source location.
constexpr EnumerationTable kPresenceStatusTable(kPresenceStatusEntries,
                                                {.fallback = PresenceStatus::Undefined,
                                                 .fromIntLogText = "Unexpected intValue:",
                                                 .nameLogStyle = UnknownNameLogStyle::PlainNumber,
                                                 .logSite = EnumerationLogSite::None});

} // namespace

// Stands outside the unnamed namespace because it defines members of PresenceStatus.
ENUMERATION_TABLE_FUNCTIONS(PresenceStatus, kPresenceStatusTable)
