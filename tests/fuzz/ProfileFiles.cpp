// The files of a player's profile, as a damaged disk may hold them. The first byte picks the file.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzFolder.h"

namespace {

namespace fs = std::filesystem;

using Fuzz::Require;

const fs::path& Folder() { return Fuzz::Folder("profile"); }

/// A value that the store keeps: a number that fits its kind, or a text.
bool IsKept(const nlohmann::json& value) {
    if (value.is_number_float()) return std::isfinite(static_cast<float>(value.get<double>()));
    if (value.is_number_unsigned()) return std::in_range<int>(value.get<uint64_t>());
    if (value.is_number_integer()) return std::in_range<int>(value.get<int64_t>());
    return value.is_string();
}

/// A file that cannot be read is set aside whole, and one that can keeps every value through a save.
void OpenPreferences(const std::string& bytes) {
    const fs::path file = Folder() / "preferences.json", aside = Folder() / "preferences.json.corrupt";
    Files::WriteAtomically(file, bytes);
    Preferences::Open(file);
    if (!fs::exists(file)) {
        Require(Files::Read(aside) == bytes);
        return;
    }
    Require(!fs::exists(aside) && Files::Read(file) == bytes);

    Preferences::SetInt("fuzzed.touched", 1);
    Preferences::Save();
    Preferences::Open(file);
    Require(!fs::exists(aside));
    const auto read = nlohmann::json::parse(bytes);
    for (const auto& [key, value] : read.items()) Require(!IsKept(value) || Preferences::HasKey(key));
    const auto saved = Files::Read(file);
    Preferences::SetInt("fuzzed.touched", 2);
    Preferences::SetInt("fuzzed.touched", 1);
    Preferences::Save();
    Require(Files::Read(file) == saved);
}

bool operator==(const Settings& a, const Settings& b) {
    return a.urlBase == b.urlBase && a.payloadKey == b.payloadKey && a.textCipherKey == b.textCipherKey &&
           a.termsUrl == b.termsUrl && a.privacyUrl == b.privacyUrl && a.customerServiceUrl == b.customerServiceUrl &&
           a.refundUrl == b.refundUrl && a.developerDeviceIds == b.developerDeviceIds &&
           a.debugGesture == b.debugGesture;
}

/// A broken file is reported and left as it was; a sound one reads back the same once saved.
void LoadSettings(const std::string& bytes) {
    const fs::path file = Folder() / "settings.json", saved = Folder() / "saved.json";
    Files::WriteAtomically(file, bytes);
    Settings settings;
    try {
        settings = Settings::Load(file);
    } catch (const SourceError&) {
        Require(Files::Read(file) == bytes);
        return;
    }
    settings.Save(saved);
    Require(Settings::Load(saved) == settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::PrintFrom(LogLevel::Error);
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        OpenPreferences(bytes);
        World::Reset();
        fs::remove(Folder() / "preferences.json.corrupt");
    } else {
        LoadSettings(bytes);
    }
    return 0;
}
