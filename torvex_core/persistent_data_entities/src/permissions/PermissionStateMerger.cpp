/*
 * Corrects each state when it is added, so that merge can simply fold the stored entries from
 * lowest to highest. Order of the add calls therefore matters twice: for what is allowed and for
 * what wins.
 */
#include "permissions/PermissionStateMerger.h"

void PermissionStateMerger::add(PermissionState state, bool restrictOnly)
{
    // The first layer is stored as given, even Granted with the flag set.
    if (!m_entries.empty()) {
        const QList<PermissionState> allowed = allowedStates(restrictOnly);
        if (!allowed.contains(state))
            state = allowed.contains(PermissionState::Inherited) ? PermissionState::Inherited : PermissionState::Denied;
    }
    m_entries.push_back({state, restrictOnly});
}

QList<PermissionState> PermissionStateMerger::allowedStates(bool restrictOnly) const
{
    QList<PermissionState> allowed = {PermissionState::Denied, PermissionState::Granted, PermissionState::Inherited};
    if (m_entries.empty())
        return allowed;
    if (restrictOnly)
        allowed.removeOne(PermissionState::Granted);
    if (m_entries.back().restrictOnly) {
        // What the layers under the flagged one decide together; with a single layer, that layer itself.
        PermissionState below = m_entries.front().state;
        for (size_t i = 1; i + 1 < m_entries.size(); ++i)
            below = below.overriddenBy(m_entries[i].state);
        // Index 1 is Granted, or Inherited if restrictOnly already removed Granted, which leaves
        // only Denied. After Denied and a flagged Inherited, an unflagged Granted is thus stored
        // as Inherited.
        if (below == PermissionState::Denied)
            allowed.removeAt(1);
    }
    return allowed;
}

PermissionState PermissionStateMerger::merge() const
{
    PermissionState result = PermissionState::Inherited;
    for (const Entry &entry : m_entries)
        result = result.overriddenBy(entry.state);
    return result;
}
