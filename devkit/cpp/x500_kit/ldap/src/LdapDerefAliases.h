#pragma once

// How a search follows aliases, numbered as on the wire.
enum class LdapDerefAliases : int {
    NeverDerefAliases = 0,
    DerefInSearching = 1,
    DerefFindingBaseObj = 2,
    DerefAlways = 3,
};
