#pragma once

#include "values/UserSessionInfo.h"

#include <QList>

// The sessions of one user in the order the server lists them.
using UserSessionInfoList = QList<UserSessionInfo>;
