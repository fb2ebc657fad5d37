/*
 * Feeds AppSetting made-up displays and devices, then reads back the options it stored and the
 * screen size, frame rate and quality level it set. Settings, device and screen outlive a single
 * start, so the steps within a test build on one another.
 */
#include "startup/AppSetting.h"

#include <gtest/gtest.h>

#include "data/LocalSetting.h"
#include "engine/core/Device.h"
#include "engine/core/Preferences.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"

namespace {

struct Phone {
    int width, height, megabytes, megahertz;
    const char* graphics = "";
};

/// Graphics level, shadows and bloom after a start on that phone.
std::array<int, 3> OptionsOn(const Phone& phone) {
    Screen::SetDisplay(phone.width, phone.height);
    Device::Current().memoryMegabytes = phone.megabytes;
    Device::Current().processorMegahertz = phone.megahertz;
    Device::Current().graphicsName = phone.graphics;
    AppSetting::alreadyInit = false;
    AppSetting::Init(false);
    // An unset graphics level reads as 2, while -1 would show that shadows or bloom were never
    // stored.
    return {LocalSetting::GetInt(LSType::AccountOpt_Graphic, 2), LocalSetting::GetInt(LSType::AccountOpt_Shadow, -1),
            LocalSetting::GetInt(LSType::AccountOpt_Bloom, -1)};
}

TEST(AppSetting, FitsTheOptionsToTheDevice) {
    // The pairs sit on the limits: 2500 MB turns bloom on and 2499 does not, 1599 MHz counts as
    // slow but an unknown 0 does not.
    const std::pair<Phone, std::array<int, 3>> cases[] = {
        {{1080, 1920, 2500, 1600}, {2, 1, 1}}, {{1080, 1920, 2499, 0}, {2, 1, 0}},
        {{1080, 1920, 1024, 2000}, {0, 0, 0}}, {{1080, 1920, 1536, 2000}, {2, 1, 0}},
        {{540, 960, 1536, 2000}, {0, 0, 0}},   {{540, 960, 1536, 2000, "An Emulator"}, {1, 1, 0}},
        {{480, 800, 4096, 2000}, {0, 0, 1}},   {{1080, 1920, 4096, 1599}, {0, 0, 1}},
    };
    for (const auto& [phone, expected] : cases) {
        Preferences::DeleteAll();
        EXPECT_EQ(OptionsOn(phone), expected) << phone.height << " " << phone.megabytes << " " << phone.megahertz;
    }

    LocalSetting::SetInt(LSType::AccountOpt_Graphic, 2);
    LocalSetting::SetInt(LSType::AccountOpt_Bloom, 0);
    // On empty preferences this phone gets {0, 0, 1}; shadows at 0 remain from the last case
    // above.
    EXPECT_EQ(OptionsOn({1080, 1920, 4096, 1599}), (std::array{2, 0, 0})) << "a second run keeps the player's choices";
}

TEST(AppSetting, KeepsTheDisplaysShapeAtEveryResolution) {
    OptionsOn({1080, 1920, 4096, 2000});
    EXPECT_FALSE(AppSetting::longHeight);
    OptionsOn({1080, 2280, 4096, 2000});
    EXPECT_TRUE(AppSetting::longHeight);
    // The width follows the height: 1280 * 1080 / 2280 = 606.3, cut to 606, and 640 gives 303.
    EXPECT_EQ(Screen::Size(), Vector2(606, 1280));
    EXPECT_EQ(Application::TargetFrameRate(), 45);

    AppSetting::SetResolution(640);
    AppSetting::Init(true);
    EXPECT_EQ(Screen::Size(), Vector2(303, 640));
    EXPECT_EQ(Graphics::QualityLevel(), 0);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    AppSetting::SetResolution(1280);
    EXPECT_EQ(Graphics::QualityLevel(), 1);

    Graphics::SetQualityLevel(3);
    AppSetting::SetResolution(640);
    EXPECT_EQ(Graphics::QualityLevel(), 3) << "only the two lowest levels trade places";
    // The quality level is global, so it is put back for later tests.
    Graphics::SetQualityLevel(1);
}

}  // namespace
