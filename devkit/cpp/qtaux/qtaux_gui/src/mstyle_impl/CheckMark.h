#pragma once

#include "SvgIcon.h"

namespace mstyle_impl {

// The tick of checked boxes and items, loaded once per process.
const SvgIcon &checkMark();

} // namespace mstyle_impl
