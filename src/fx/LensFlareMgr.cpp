/*
 * Makes flares from presets, files them under a reason and takes them away by that reason. A flare
 * attached to an object is pooled: removal parks it, inactive, under the manager, and the next
 * such request for its name takes it from there. A flare held in a direction from the camera is
 * destroyed instead. The pool rests on `held`, which tells the two kinds apart, and on the object
 * names that _instantiate writes. Hooks at the end connect the car effects to the one manager in
 * `single`.
 */
#include "fx/LensFlareMgr.h"

#include "engine/assets/Pack.h"
#include "engine/effects/LensFlare.h"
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
    // Not marked as held: this flare gets a CameraTracer of its own, and removal destroys it
    // rather than pooling it.
    if (const Ref<SceneObject> flare = CreateFor(reason, flareName, /*held*/ false))
        flare->AddComponent<CameraTracer>()->Init(Camera::Main()->Owner(), dir);
}

Ref<SceneObject> LensFlareMgr::CreateFlare(const std::string& flareName, Ref<SceneObject> parent, Vector3 localPos,
                                           const std::string& reason) {
    const Ref<SceneObject> flare = CreateFor(reason, flareName, /*held*/ true);
    if (flare) {
        flare->SetParent(parent);
        flare->SetLocalPosition(localPos);
    }
    return flare;
}

void LensFlareMgr::RemoveFlare(const std::string& reason) {
    const auto entry = dicFlares.find(reason);
    // An entry without a flare is normal: MakeReady listed the reason, or its flare was removed
    // earlier.
    if (entry == dicFlares.end() || !entry->second) return;
    // The map node stays, so the next flare for this reason needs no new one.
    const Ref<SceneObject> flare = std::exchange(entry->second, nullptr);
    if (std::ranges::find(held, flare) == held.end()) return Destroy(flare);
    flare->SetActive(false);
    // Taken off its former parent, so that it no longer depends on that object while it waits.
    flare->SetParent(Owner());
    spares.push_back(flare);
}

void LensFlareMgr::MakeReady(const std::string& flareName, const std::string& reason) {
    if (const Ref<SceneObject> flare = _instantiate(flareName)) {
        flare->SetActive(false);
        flare->SetParent(Owner());
        // Stays in `held` from now on, so that RemoveFlare pools it; it is in `spares` only until
        // it is taken.
        held.push_back(flare);
        spares.push_back(flare);
    }
    // Leaves an existing entry alone, so a flare now showing for this reason is not lost from the
    // map.
    dicFlares.try_emplace(reason);
}

Ref<SceneObject> LensFlareMgr::CreateFor(const std::string& reason, const std::string& flareName, bool isHeld) {
    if (_exist_reason(reason)) return {};
    Ref<SceneObject> flare = isHeld ? TakeSpare(flareName) : nullptr;
    // A spare is in `held` already, so only a newly made flare is added.
    if (!flare && (flare = _instantiate(flareName)) && isHeld) held.push_back(flare);
    // A flare with an empty reason is not recorded, so RemoveFlare cannot find it.
    if (flare && !reason.empty()) dicFlares[reason] = flare;
    return flare;
}

Ref<SceneObject> LensFlareMgr::TakeSpare(const std::string& flareName) {
    constexpr std::string_view prefix = "Flare:";
    const auto spare = std::ranges::find_if(spares, [&](const Ref<SceneObject>& flare) {
        const std::string_view name = flare->Name();
        return name.starts_with(prefix) && name.substr(prefix.size()) == flareName;
    });
    if (spare == spares.end()) return nullptr;
    const Ref<SceneObject> flare = *spare;
    spares.erase(spare);
    const Ref<SceneObject> preset = presets.Find(Pack::Key(flareName));
    // Undoes what the last use changed. The position is left to CreateFlare, which sets it after
    // the parent.
    flare->SetLocalRotation(preset->LocalRotation());
    flare->SetLocalScale(preset->LocalScale());
    if (const auto [look, made] =
            std::pair(flare->GetComponentInChildren<LensFlare>(), preset->GetComponentInChildren<LensFlare>());
        look && made)
        look->globalScale = made->globalScale;
    flare->SetActive(true);
    return flare;
}

bool LensFlareMgr::_exist_reason(const std::string& reason) const {
    const auto entry = dicFlares.find(reason);
    if (entry == dicFlares.end() || !entry->second) return false;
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

// The comma expression makes both assignments during static initialisation; `hooked` only gives it
// a place to run.
const bool hooked = (carEffectHooks.createFlare =
                         [](const std::string& flareName, Ref<SceneObject> parent, Vector3 localPos,
                            const std::string& reason) -> std::optional<Ref<SceneObject>> {
                             // An empty optional means there is no manager, which the caller can
                             // tell from a null flare that the manager refused to make.
                             if (!LensFlareMgr::single) return std::nullopt;
                             return LensFlareMgr::single->CreateFlare(flareName, parent, localPos, reason);
                         },
                     carEffectHooks.removeFlare =
                         [](const std::string& reason) {
                             if (LensFlareMgr::single) LensFlareMgr::single->RemoveFlare(reason);
                         },
                     true);

}  // namespace
