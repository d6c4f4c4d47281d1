#pragma once

// The two high bits of the first identifier octet of a BER element.
enum class Asn1TagClass : int { Universal = 0, Application = 1, ContextSpecific = 2, Private = 3 };
