#pragma once

#include "InitialAccountsSettings.h"

#include <QString>

#include <functional>

class Engine;
class TorvexServer;

// Hands an empty database over to the test data filler, which fills it from the configuration on later turns of
// the event loop.
using TestDataFillerStart =
    std::function<void(const QString &configPath, TorvexServer *server, const InitialAccountsSettings &settings)>;

// The last step of the start-up: an empty database receives the initial accounts and welcome content, or the
// generated test data when a test-data configuration is given. A database with any user is left alone.
void fillInitialData(const QString &testDataFillerConfigPath, bool isCloudModeEnabled, TorvexServer *server,
                     const InitialAccountsSettings &settings);
// The same with the hand-over given.
void fillInitialData(const QString &testDataFillerConfigPath, bool isCloudModeEnabled, TorvexServer *server,
                     const InitialAccountsSettings &settings, const TestDataFillerStart &startTestDataFiller);

// The administrator, the test users when the settings hold two usable ones, their private rooms, "Welcome!" and
// the welcome messages. Without a usable administrator nothing is made and one Warning names the setting.
void createInitialData(Engine *engine, bool isCloudModeEnabled, const InitialAccountsSettings &settings);
