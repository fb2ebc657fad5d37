#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

/// Makes the folders on the way. A reader, or the next run after a kill, sees the old file or all of the new one.
/// Throws `std::filesystem::filesystem_error`.
void ReplaceWholeFile(const std::filesystem::path& file, std::string_view bytes);

/// What `ReplaceWholeFile` leaves behind when its process is killed.
bool IsUnfinishedFile(const std::filesystem::path& file);
