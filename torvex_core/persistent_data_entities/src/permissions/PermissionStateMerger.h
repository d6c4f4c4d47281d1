#pragma once

#include "enums/PermissionState.h"

#include <QList>

#include <vector>

// Lays the states of one permission from several layers over each other, lowest layer first. A layer
// flagged restrictOnly can deny but never grant; the layer after a flagged one cannot grant what the
// layers below the flagged one deny.
class PermissionStateMerger
{
public:
    // Appends a layer's state; a state the layer may not hold becomes Inherited, or Denied where Inherited
    // is not allowed either.
    void add(PermissionState state, bool restrictOnly);

    // The states a layer with this flag may hold when it is added next, in the order Denied, Granted, Inherited.
    QList<PermissionState> allowedStates(bool restrictOnly) const;

    // The state of the highest layer that is not Inherited; Inherited when there is none.
    PermissionState merge() const;

private:
    struct Entry
    {
        PermissionState state;
        bool restrictOnly;
    };

    std::vector<Entry> m_entries;
};
