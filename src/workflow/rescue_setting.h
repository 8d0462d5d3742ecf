#pragma once
// The switch of the rescue reading in the user settings: section "USER", key
// "RescueReading" of sys/reg.cho. The rescue is on unless the key holds 0.
#include "app/app_context.h"

namespace veltora {

bool RescueReadingEnabled(const AppContext& ctx);

}  // namespace veltora
