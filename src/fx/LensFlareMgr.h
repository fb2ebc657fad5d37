#pragma once

#include "engine/scene/Component.h"
#include "fx/Presets.h"

/// Makes the race's lens flares from presets, at most one for each reason that is not empty.
class LensFlareMgr : public Component {
public:
    static void Describe(Type<LensFlareMgr>& type);

    /// Held in that direction from the main camera.
    void CreateFlare(const std::string& flareName, Vector3 dir, const std::string& reason = {});
    Ref<SceneObject> CreateFlare(const std::string& flareName, Ref<SceneObject> parent, Vector3 localPos,
                                 const std::string& reason);
    Ref<SceneObject> CreateFlare(const std::string& flareName) { return _instantiate(flareName); }
    /// A flare held by an object is put away, and serves the next of its name that an object holds.
    void RemoveFlare(const std::string& reason);
    /// Makes a flare of that name, put away, and the place of its reason: behind the loading screen, so that the
    /// race's frames that show it make nothing.
    void MakeReady(const std::string& flareName, const std::string& reason);

    static inline Ref<LensFlareMgr> single;

private:
    void OnCreate() override;

    bool _exist_reason(const std::string& reason) const;
    Ref<SceneObject> _instantiate(const std::string& flareName) const;
    Ref<SceneObject> CreateFor(const std::string& reason, const std::string& flareName, bool held);
    /// A put-away flare of that name, as its preset has it.
    Ref<SceneObject> TakeSpare(const std::string& flareName);

    std::vector<Ref<SceneObject>> flares;
    Presets presets;
    /// A reason stays listed, with no flare, once its flare is removed.
    std::map<std::string, Ref<SceneObject>, std::less<>> dicFlares;
    std::vector<Ref<SceneObject>> held;  ///< The flares made for an object to hold, which are put away.
    std::vector<Ref<SceneObject>> spares;
};
