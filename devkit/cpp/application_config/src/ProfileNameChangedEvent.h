#pragma once

#include <QString>

class Profile;

// A profile was renamed.
struct ProfileNameChangedEvent
{
    Profile *profile = nullptr;
    QString oldName;
    QString newName;
};
