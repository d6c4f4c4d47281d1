#pragma once

#include "enums/PermissionState.h"

// One letter per state, so that the permission tables read as rows of letters.
inline constexpr PermissionState::Value D = PermissionState::Denied;
inline constexpr PermissionState::Value G = PermissionState::Granted;
inline constexpr PermissionState::Value I = PermissionState::Inherited;
