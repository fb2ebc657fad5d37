#include "fx/LensFlareMgr.h"

#include "engine/assets/Pack.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "track/CameraTracer.h"
#include "track/CarEffects.h"

REGISTER_COMPONENT(LensFlareMgr, Component);

void LensFlareMgr::Describe(Type<LensFlareMgr>& type) { type.Field("flares", &LensFlareMgr::flares); }

void LensFlareMgr::OnCreate() {
    single = this;
    presets.Fill(flares);
}

void LensFlareMgr::CreateFlare(const std::string& flareName, Vector3 dir, const std::string& reason) {
    if (const Ref<SceneObject> flare = CreateFor(reason, flareName))
        flare->AddComponent<CameraTracer>()->Init(Camera::Main()->Owner(), dir);
}

Ref<SceneObject> LensFlareMgr::CreateFlare(const std::string& flareName, Ref<SceneObject> parent, Vector3 localPos,
                                           const std::string& reason) {
    const Ref<SceneObject> flare = CreateFor(reason, flareName);
    if (flare) {
        flare->SetParent(parent);
        flare->SetLocalPosition(localPos);
    }
    return flare;
}

void LensFlareMgr::RemoveFlare(const std::string& reason) {
    if (const auto entry = dicFlares.extract(reason)) Destroy(entry.mapped());
}

Ref<SceneObject> LensFlareMgr::CreateFor(const std::string& reason, const std::string& flareName) {
    if (_exist_reason(reason)) return {};
    const Ref<SceneObject> flare = _instantiate(flareName);
    if (flare && !reason.empty()) dicFlares[reason] = flare;
    return flare;
}

bool LensFlareMgr::_exist_reason(const std::string& reason) const {
    if (!dicFlares.contains(reason)) return false;
    Log::Error("Flare already exist by same reason({})", reason);
    return true;
}

Ref<SceneObject> LensFlareMgr::_instantiate(const std::string& flareName) const {
    const Ref<SceneObject> preset = presets.Find(Pack::Key(flareName));
    if (!preset) {
        Log::Error("Can not found Flare({})", flareName);
        return {};
    }
    const Ref<SceneObject> flare = Instantiate(preset);
    flare->SetName("Flare:" + flareName);
    return flare;
}

namespace {

const bool hooked = (carEffectHooks.createFlare =
                         [](const std::string& flareName, Ref<SceneObject> parent, Vector3 localPos,
                            const std::string& reason) -> std::optional<Ref<SceneObject>> {
                             if (!LensFlareMgr::single) return std::nullopt;
                             return LensFlareMgr::single->CreateFlare(flareName, parent, localPos, reason);
                         },
                     carEffectHooks.removeFlare =
                         [](const std::string& reason) {
                             if (LensFlareMgr::single) LensFlareMgr::single->RemoveFlare(reason);
                         },
                     true);

}  // namespace
