#pragma once

class UiPrefsStore;

// Told after a window's remembered geometry was loaded or saved; the store lives only during the emission.
struct UiPrefsEvent
{
    enum Kind { Loaded = 0, Saved = 1 };

    Kind kind = Loaded;
    const UiPrefsStore *store = nullptr;
};
