#pragma once

#include "InitialAccountsSettings.h"

#include <QString>

class TorvexServer;

// The last step of the start-up: an empty database receives the initial accounts and welcome content, or the
// generated test data when a test-data configuration is given.
void fillInitialData(const QString &testDataFillerConfigPath, bool isCloudModeEnabled, TorvexServer *server,
                     const InitialAccountsSettings &settings);
