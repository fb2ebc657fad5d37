/*
 * Forwards each asset request to the matching function in artHooks, which lets UI code ask for
 * assets without depending on the registry. A hook that is not set yields null, or false from
 * Loaded, so callers must check what they get.
 */
#include "ui/Art.h"

#include "engine/scene/SceneObject.h"

bool Art::Loaded() { return artHooks.loaded && artHooks.loaded(); }

TexturePtr Art::Texture(const std::string& asset) { return artHooks.texture ? artHooks.texture(asset) : nullptr; }

TexturePtr Art::Minimap(const std::string& asset) { return artHooks.minimap ? artHooks.minimap(asset) : nullptr; }

Font* Art::FontOf(std::string_view name) { return artHooks.font ? artHooks.font(name) : nullptr; }

Ref<SceneObject> Art::InstantiateUI(const std::string& asset, Ref<SceneObject> parent) {
    return artHooks.instantiateUI ? artHooks.instantiateUI(asset, parent) : nullptr;
}

std::shared_ptr<AssetLoad> Art::UIAsync(const std::string& asset) {
    return artHooks.uiAsync ? artHooks.uiAsync(asset) : nullptr;
}

Ref<SceneObject> Art::InstantiateCar(const std::string& asset, Ref<SceneObject> parent) {
    return artHooks.instantiateCar ? artHooks.instantiateCar(asset, parent) : nullptr;
}

// Does nothing when the hook is not set, so it can be called before a registry exists.
void Art::ReleaseCarTemplates() {
    if (artHooks.releaseCarTemplates) artHooks.releaseCarTemplates();
}
