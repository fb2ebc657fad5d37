#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

/// The player's local values by key. A key holds one type; reading it as another gives the fallback.
/// Until `Open` is called, as in tests, the values live in memory only.
namespace Preferences {

/// A corrupt file is set aside, and the store starts empty.
void Open(const std::filesystem::path& file);
/// Writes the file, atomically, if anything changed. The program also saves when it quits.
void Save();
/// Told when a save fails, with whether the device had no room left; the values stay in memory, changed, for the next
/// save. The screens set it, to tell the player.
std::function<void(bool noRoom)>& SaveFailed();

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, const std::string& fallback = {});

void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, std::string value);

void DeleteKey(const std::string& key);
/// There for tests, which start each case from a fresh device.
void DeleteAll();

}  // namespace Preferences
