/*
 * Reads the rescue-reading switch from the user settings; a missing or blank value leaves it on.
 */
#include "workflow/rescue_setting.h"

#include "app/profile.h"
#include "app/text_to_number.h"
#include "app/trim_spaces.h"

namespace veltora {

bool RescueReadingEnabled(const AppContext& ctx) {
    const std::string value = TrimSpaces(ReadProfile("USER", "RescueReading", ctx.RegFile()));
    return value.empty() || TextToNumber(value) != 0;
}

}  // namespace veltora
