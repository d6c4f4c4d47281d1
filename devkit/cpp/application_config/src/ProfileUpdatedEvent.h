#pragma once

class Profile;

// A profile's sections changed.
struct ProfileUpdatedEvent
{
    Profile *profile = nullptr;
};
