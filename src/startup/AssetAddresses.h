#pragma once

#include <string>
#include <string_view>

/// The bake tells the registry where each asset is in built-in texts, one a list, of lines "Name:pack".
namespace AssetAddresses {

constexpr char separator = ':';

/// `list` is "cars", "minimaps", "UIs", "audios", "musics", "textures", "sprites" or "skeletons".
inline std::string TextName(std::string_view list) { return "address." + std::string(list); }

}  // namespace AssetAddresses
