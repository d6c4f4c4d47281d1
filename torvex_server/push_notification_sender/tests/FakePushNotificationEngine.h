#pragma once

#include "PushNotificationEngine.h"

// Push options held in a field; the test emits the signals itself.
class FakePushNotificationEngine : public PushNotificationEngine
{
public:
    explicit FakePushNotificationEngine(bool isEnabled)
        : m_options(isEnabled)
    {
    }

    PushNotificationOptions pushNotificationOptions() const override { return m_options; }

    // Stores the option and announces the change, as a stored server property would.
    void setEnabled(bool isEnabled)
    {
        m_options = PushNotificationOptions(isEnabled);
        Q_EMIT pushNotificationOptionsChanged();
    }

private:
    PushNotificationOptions m_options;
};
