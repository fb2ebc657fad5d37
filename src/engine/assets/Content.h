#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// What the bake leaves in its output folder.
namespace Content {

/// The pack that ships with the program: its scenes, shaders, tables and texts, with all that they refer to.
constexpr std::string_view builtInPack = "builtin.pack";
/// The packs that players download, laid out as a web server publishes them.
constexpr std::string_view packFolder = "packs";
/// In the pack folder: one "name,crc,size" line a pack.
constexpr std::string_view checksumList = "Android_CRC.txt";

/// build/content, found from the program's own place in build/<preset>/bin.
std::filesystem::path Folder();

/// For the player, when the built-in pack, which nothing fetches again, cannot be read: the game cannot go on.
std::string DamagedMessage(std::string_view fault);

}  // namespace Content

/// What the program does at its start. False, with the game ending as it says why (`Application::Fail`), when the
/// built-in pack is missing, cut short or not a pack.
bool MountBuiltInContent(const std::filesystem::path& folder = Content::Folder());

/// The built-in pack and all the others straight from the bake's output, with no download. Those that are
/// mounted already stay as they are.
void MountBakedContent(const std::filesystem::path& folder = Content::Folder());
