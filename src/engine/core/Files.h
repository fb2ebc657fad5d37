#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Files {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> Read(const std::filesystem::path& file);

/// Creates the folders, writes beside the file and renames: a reader, or a crash, sees the old bytes or the new.
/// Throws std::system_error.
void WriteAtomically(const std::filesystem::path& file, std::string_view bytes, bool ownerOnly = false);
/// What writes of that file left when the program was killed before their rename.
void RemoveDrafts(const std::filesystem::path& file);
/// The same for every file of the folder whose name passes the test, whether or not the file itself is there.
void RemoveDraftsIn(const std::filesystem::path& folder, const std::function<bool(std::string_view name)>& isWritten);

}  // namespace Files
