#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

class AssetLoad;
class Font;
class SceneObject;

/// The asset registry's lookups, for the folders below the one that holds it, which fills these in. Each answers
/// nothing while no registry is loaded, and for an asset that is missing.
struct ArtHooks {
    bool (*loaded)() = nullptr;
    TexturePtr (*texture)(const std::string& asset) = nullptr;
    TexturePtr (*minimap)(const std::string& asset) = nullptr;
    Font* (*font)(std::string_view name) = nullptr;
    Ref<SceneObject> (*instantiateUI)(const std::string& asset, Ref<SceneObject> parent) = nullptr;
    /// A pack's template read on the loading thread; none outside bundle mode.
    std::shared_ptr<AssetLoad> (*uiAsync)(const std::string& asset) = nullptr;
    Ref<SceneObject> (*instantiateCar)(const std::string& asset, Ref<SceneObject> parent) = nullptr;
    void (*releaseCarTemplates)() = nullptr;
};

inline ArtHooks artHooks;

namespace Art {

bool Loaded();
TexturePtr Texture(const std::string& asset);
TexturePtr Minimap(const std::string& asset);
Font* FontOf(std::string_view name);
Ref<SceneObject> InstantiateUI(const std::string& asset, Ref<SceneObject> parent = {});
std::shared_ptr<AssetLoad> UIAsync(const std::string& asset);
Ref<SceneObject> InstantiateCar(const std::string& asset, Ref<SceneObject> parent = {});
void ReleaseCarTemplates();

}  // namespace Art
