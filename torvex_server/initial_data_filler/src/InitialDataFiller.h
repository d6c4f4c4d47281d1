#pragma once

#include "InitialAccountsSettings.h"

#include <QString>

#include <functional>

class Engine;
class TorvexServer;

// Hands an empty database over to the test data filler, which fills it from the configuration on later turns of
// the event loop. False, with a Critical line, when the configuration cannot be used.
using TestDataFillerStart =
    std::function<bool(const QString &configPath, TorvexServer *server, const InitialAccountsSettings &settings)>;

// The last step of the start-up: an empty database receives the initial accounts and welcome content, or the
// generated test data when a test-data configuration is given. A database with any user is left alone.
// False, with a Critical line, when the start-up must end with status 1: the test data's configuration cannot be
// used, or the server runs in cloud mode, where accounts with such weak passwords are never made.
bool fillInitialData(const QString &testDataFillerConfigPath, bool isCloudModeEnabled, TorvexServer *server,
                     const InitialAccountsSettings &settings);
// The same with the hand-over given.
bool fillInitialData(const QString &testDataFillerConfigPath, bool isCloudModeEnabled, TorvexServer *server,
                     const InitialAccountsSettings &settings, const TestDataFillerStart &startTestDataFiller);
// The test data filler on the real server: the context, then the chain of populators.
bool startTestDataFiller(const QString &configPath, TorvexServer *server, const InitialAccountsSettings &settings);

// The administrator, the test users when the settings hold two usable ones, their private rooms, "Welcome!" and
// the welcome messages. Without a usable administrator nothing is made and one Warning names the setting.
void createInitialData(Engine *engine, bool isCloudModeEnabled, const InitialAccountsSettings &settings);

// Empty when the settings' administrator may be made; else the Warning's text, which names the setting.
QString initialAdministratorRefusal(Engine *engine, const InitialAccountsSettings &settings);
