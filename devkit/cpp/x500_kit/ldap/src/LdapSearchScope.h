#pragma once

// How deep a search goes, numbered as on the wire.
enum class LdapSearchScope : int { BaseObject = 0, SingleLevel = 1, WholeSubtree = 2 };
