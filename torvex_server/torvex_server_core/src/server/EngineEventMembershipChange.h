#pragma once

#include "UdpMembershipChange.h"

class EngineEvent;

// The change of room memberships that the engine event tells of, null for any other event: what the UDP glue
// applies to its sets (it finds this function by the event's type).
UdpMembershipChange udpMembershipChangeOf(const EngineEvent &event);
