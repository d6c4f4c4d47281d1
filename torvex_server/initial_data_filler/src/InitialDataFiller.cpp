#include "InitialDataFiller.h"

void fillInitialData(const QString &testDataFillerConfigPath, bool isCloudModeEnabled, TorvexServer *server,
                     const InitialAccountsSettings &settings)
{
    // The initial content and the test data filler are made here once they are built.
}
