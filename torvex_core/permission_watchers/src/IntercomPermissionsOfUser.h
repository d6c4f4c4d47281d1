#pragma once

#include "values/UserIntercomSummary.h"

class Engine;

// The summary cut down to the rooms where its user may use each intercom direction, in the summary's order;
// a null summary stays null. The form the session pool takes as its intercom permissions function.
UserIntercomSummary intercomPermissionsOfUser(Engine *engine, const UserIntercomSummary &summary);
