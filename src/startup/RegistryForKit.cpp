// Lends the asset registry's lookups to the folders below this one.

#include "engine/scene/SceneObject.h"
#include "startup/AssetMgr.h"
#include "ui/Art.h"

namespace {

// Initialising this constant installs the hooks: the comma expression assigns `artHooks` and then
// yields true. The lambdas read `AssetMgr::obj` at each call, so they follow a registry that is
// created or replaced later. Without one, the lookups return null.
const bool hooked =
    (artHooks = {
         .loaded = [] { return bool(AssetMgr::obj); },
         .texture = [](const std::string& asset) -> TexturePtr {
             return AssetMgr::obj ? AssetMgr::obj->GetTexture(asset) : nullptr;
         },
         .minimap = [](const std::string& asset) -> TexturePtr {
             return AssetMgr::obj ? AssetMgr::obj->GetMinimap(asset) : nullptr;
         },
         .font = [](std::string_view name) -> Font* { return AssetMgr::obj ? AssetMgr::obj->GetFont(name) : nullptr; },
         .instantiateUI =
             [](const std::string& asset, Ref<SceneObject> parent) {
                 return AssetMgr::obj ? AssetMgr::obj->InstantiateUI(asset, parent) : nullptr;
             },
         .uiAsync = [](const std::string& asset) -> std::shared_ptr<AssetLoad> {
             // Also null when bundles are off, even if a registry exists, so a null here does not
             // mean that the asset is absent.
             return AssetMgr::useBundle && AssetMgr::obj ? AssetMgr::obj->GetUIAsync(asset) : nullptr;
         },
         .instantiateCar =
             [](const std::string& asset, Ref<SceneObject> parent) {
                 return AssetMgr::obj ? AssetMgr::obj->InstantiateCar(asset, parent) : nullptr;
             },
         .releaseCarTemplates =
             [] {
                 // With no registry the call does nothing.
                 if (AssetMgr::obj) AssetMgr::obj->ReleaseCarTemplates();
             },
     },
     true);

}  // namespace
