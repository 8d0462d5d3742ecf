/*
 * Tests that rescue reading is on unless the USER section's RescueReading key holds zero. A
 * missing key, an empty value and "1" all enable it, while "0", with or without a leading blank,
 * turns it off.
 */
#include "workflow/rescue_setting.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/profile.h"
#include "support/temp_home.h"

namespace veltora {
namespace {

TEST(RescueSetting, OnUnlessTheUserSettingsHoldZero) {
    struct Case {
        const char* value;  // nullptr: no such key
        bool enabled;
    };
    const Case cases[] = {{nullptr, true}, {"", true}, {"1", true}, {" 0", false}, {"0", false}};
    for (const Case& c : cases) {
        // Each case gets its own temporary home, so no earlier case's setting is still there to be
        // read.
        const test::TempHome home(false);
        const AppContext ctx(home.Path());
        std::filesystem::create_directories(ctx.RegFile().parent_path());
        if (c.value != nullptr) {
            ASSERT_TRUE(WriteProfile("USER", "RescueReading", c.value, ctx.RegFile()));
        }
        EXPECT_EQ(RescueReadingEnabled(ctx), c.enabled) << (c.value ? c.value : "no key");
    }
}

}  // namespace
}  // namespace veltora
