/*
 * Queues global permission sets in the order of the add calls, each with its flag false, and
 * merges them over the shared field table.
 */
#include "permissions/GlobalPermissionsMerger.h"

#include "impl/PermissionSetFields.h"

void GlobalPermissionsMerger::add(const GlobalPermissions &permissions)
{
    m_layers.emplace_back(permissions, false);
}

GlobalPermissions GlobalPermissionsMerger::merge() const
{
    return persistent_data_entities_impl::mergePermissionSets(
        m_layers, persistent_data_entities_impl::globalPermissionFields());
}
