/*
 * Keeps layers in the order of the add calls and passes them, with the room field table, to the
 * merge shared by permission sets.
 */
#include "permissions/RoomPermissionsMerger.h"

#include "impl/PermissionSetFields.h"

void RoomPermissionsMerger::add(const RoomPermissions &permissions, bool restrictOnly)
{
    m_layers.emplace_back(permissions, restrictOnly);
}

RoomPermissions RoomPermissionsMerger::merge() const
{
    return persistent_data_entities_impl::mergePermissionSets(m_layers,
                                                              persistent_data_entities_impl::roomPermissionFields());
}
