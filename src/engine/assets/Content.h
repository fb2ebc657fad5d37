#pragma once

#include <filesystem>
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

}  // namespace Content

/// What the program does at its start. Throws `PackError` when the content has not been baked.
void MountBuiltInContent();

/// The built-in pack and all the others straight from the bake's output, with no download. Those that are
/// mounted already stay as they are.
void MountBakedContent(const std::filesystem::path& folder = Content::Folder());
