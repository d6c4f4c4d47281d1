#pragma once

#include "permissions/RoomPermissions.h"

#include <utility>
#include <vector>

// Lays room permission sets over each other, lowest layer first (basic, room-specific, personal). A layer
// added with restrictOnly can deny but not grant, and the layer after it cannot grant what the layers below
// it deny.
class RoomPermissionsMerger
{
public:
    void add(const RoomPermissions &permissions, bool restrictOnly);
    RoomPermissions merge() const;

private:
    std::vector<std::pair<RoomPermissions, bool>> m_layers;
};
