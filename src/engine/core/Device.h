#pragma once

#include <filesystem>
#include <functional>
#include <string>

/// What the machine says about itself. Tests change the fields of `Current()`.
struct Device {
    std::string model;
    std::string operatingSystem;
    std::string operatingSystemFamily;
    std::string graphicsName;  ///< Filled in by the renderer.
    std::string graphicsVendor;
    int memoryMegabytes = 0;
    int processorCount = 0;
    int processorMegahertz = 0;
    std::string language;  ///< "en", "ko", "zh", ...
    std::string country;   ///< "US", "KR", ... or empty.

    /// Where this player's files are kept. Empty in tests that do not set it.
    std::filesystem::path profileFolder;

    /// Told on the main thread whether a page could be shown: at once, or frames later when the browser decides then.
    using Verdict = std::function<void(bool shown)>;

    /// Shows a page in the browser and tells the verdict. Tests and scripts put their own in its place.
    std::function<void(const std::string& address, Verdict verdict)> browser;

    static Device& Current();

    /// Random, made on first use and kept in the profile. A kept id that is damaged is set aside for a new one.
    static std::string UniqueId();
    /// Whether this run found the kept id damaged.
    static bool IdWasSetAside();

    static bool IsWebAddress(std::string_view address);
    /// Opens http and https addresses; anything else is refused with a warning. The verdict, when given, hears which.
    static void OpenAddress(const std::string& address, Verdict verdict = {});
};
