#pragma once

#include "permissions/GlobalPermissions.h"

#include <utility>
#include <vector>

// Lays global permission sets over each other, lowest layer first; the highest layer that decides a
// permission wins.
class GlobalPermissionsMerger
{
public:
    void add(const GlobalPermissions &permissions);
    GlobalPermissions merge() const;

private:
    std::vector<std::pair<GlobalPermissions, bool>> m_layers;
};
