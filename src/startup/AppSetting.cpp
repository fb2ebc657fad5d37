/*
 * Measures the display and the device once, fits the stored graphics options to them and sets
 * resolution and frame rate. The steps in `Init` build on each other through static fields:
 * `RecordScreen` stores the display size that `_Analysis` grades, and `FitOptionsToDevice` acts on
 * those grades. `SetResolution` scales from the recorded size, so that has to be taken before the
 * resolution is first changed.
 */
#include "startup/AppSetting.h"

#include "account/AccountOption.h"
#include "data/LocalSetting.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "fx/ShaderReplacer.h"
#include "startup/TKPlugin.h"

namespace {

constexpr float sixteenToNine = 1.7777778f;
constexpr int lowMemoryMegabytes = 1024;
constexpr int lowMemoryMegabytesOnSmallScreen = 1536;
constexpr int highMemoryMegabytes = 2500;
constexpr int fastestLowMegahertz = 1599;
constexpr const char* firstRunKey = "first_app_run";

// Fills in an option that has no value yet; one set by the player or by an earlier run stays.
void DecideIfOpen(LSType option, bool on) {
    if (LocalSetting::GetInt(option, AccountOption::UNKNOWN) == AccountOption::UNKNOWN)
        LocalSetting::SetInt(option, on ? AccountOption::ON : AccountOption::OFF);
}

}  // namespace

void AppSetting::Init(bool isRace) {
    // The exchange sets the flag as it tests it, so later calls only switch the frame rate.
    if (!std::exchange(alreadyInit, true)) {
        RecordScreen();
        Application::SetRunInBackground(false);
        Screen::SetKeepAwake(true);
        _Analysis();
        FitOptionsToDevice();
        SetResolution(HEIGHT_BEST);
        ShaderReplacer::Init();
    }
    SetTargetFrameRate(isRace);
}

void AppSetting::RecordScreen() {
    originScreenWidth = Screen::Width();
    originScreenHeight = Screen::Height();
    safeArea = Screen::SafeArea();
    Log::Info("Valide Safe Area W:{} / {}, H:{} / {}, P:({}, {})", safeArea.width, originScreenWidth, safeArea.height,
              originScreenHeight, safeArea.x, safeArea.y);
    // Strictly greater: 1920 by 1080 is exactly 16:9 and does not count as long, while 2400 by
    // 1080 gives 2.22 and does.
    longHeight = static_cast<float>(originScreenHeight) / static_cast<float>(originScreenWidth) > sixteenToNine;
    if (longHeight) Log::Info("This resolution set Long Height");
}

void AppSetting::_Analysis() {
    const Device& device = Device::Current();
    // Small screens get the stricter limit: 1400 MB is low memory at a height of 960 but not at
    // 1280. An emulator never counts as low.
    const int lowLimit = Screen::Height() <= HEIGHT_MID ? lowMemoryMegabytesOnSmallScreen : lowMemoryMegabytes;
    lowMemory = !_CheckVirtualDevice() && device.memoryMegabytes <= lowLimit;
    highMemory = device.memoryMegabytes >= highMemoryMegabytes;
    // A height of 800 is Low, 960 already Medium and 1280 High.
    resolutionLevel = originScreenHeight < HEIGHT_MID    ? ResolutionLevel::Low
                      : originScreenHeight < HEIGHT_BEST ? ResolutionLevel::Medium
                                                         : ResolutionLevel::High;
    // A reading of 0 is not taken for a slow processor.
    lowCPU = device.processorMegahertz > 0 && device.processorMegahertz <= fastestLowMegahertz;
    // A missing key reads as 1, which marks the first run; the 0 written next makes later runs
    // read false.
    isFirstAppRun = Preferences::GetInt(firstRunKey, 1) != 0;
    Preferences::SetInt(firstRunKey, 0);
    Log::Info("Mem:{} Scr:{}x{} Low CPU:{}", device.memoryMegabytes, Screen::Height(), Screen::Width(), lowCPU);
}

bool AppSetting::_CheckVirtualDevice() {
    const auto contains = [](const std::string& text, const char* word) {
        return text.find(word) != std::string::npos;
    };
    const Device& device = Device::Current();
    return contains(device.graphicsName, "Emulator") || contains(device.graphicsVendor, "Emulated") ||
           contains(device.graphicsName, "BlueStack") || contains(device.graphicsVendor, "BlueStack") ||
           TKPlugin::GetSystemProduct() == "nox" || TKPlugin::GetSystemBoard() == "nox";
}

void AppSetting::FitOptionsToDevice() {
    // Only on the first run, so a slow processor does not undo what the player picks later. The
    // shadow choice made here also stands against `DecideIfOpen` below.
    if (isFirstAppRun && lowCPU) {
        LocalSetting::SetInt(LSType::AccountOpt_Graphic, AccountOption::LOW);
        LocalSetting::SetInt(LSType::AccountOpt_Shadow, AccountOption::OFF);
    }
    const bool isWeak = resolutionLevel == ResolutionLevel::Low || lowMemory;
    // This cap is applied on each start, so a higher level picked meanwhile is lowered again. A
    // lower one is left alone.
    if (isWeak || resolutionLevel == ResolutionLevel::Medium) {
        const int best = isWeak ? AccountOption::LOW : AccountOption::MID;
        if (LocalSetting::GetInt(LSType::AccountOpt_Graphic, AccountOption::DEFAULT_GRAPHIC) > best)
            LocalSetting::SetInt(LSType::AccountOpt_Graphic, best);
    }
    DecideIfOpen(LSType::AccountOpt_Shadow, !isWeak);
    DecideIfOpen(LSType::AccountOpt_Bloom, highMemory);
}

// The height is cut to the display's and the width follows in proportion: 1280 on a display of
// 1080 by 2400 gives 576 by 1280. The quality level is judged by the cut height.
void AppSetting::SetResolution(int height) {
    height = std::min(height, originScreenHeight);
    // Only the two lowest levels trade places; a higher one is kept.
    if (const int level = Graphics::QualityLevel(); level <= 1) Graphics::SetQualityLevel(height < HEIGHT_MID ? 0 : 1);
    const int width = Math::RoundToInt(static_cast<float>(originScreenWidth * height) / originScreenHeight);
    Screen::SetResolution(width, height);
    Log::Info("Set Resolution : {} x {}", width, height);
}

void AppSetting::SetTargetFrameRate(bool isRace) {
    Application::SetTargetFrameRate(isRace ? FPS_RACE : FPS_UI);
    Log::Info("Set Target Fps : {}", Application::TargetFrameRate());
}
