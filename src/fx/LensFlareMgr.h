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
    void RemoveFlare(const std::string& reason);

    static inline Ref<LensFlareMgr> single;

private:
    void OnCreate() override;

    bool _exist_reason(const std::string& reason) const;
    Ref<SceneObject> _instantiate(const std::string& flareName) const;
    Ref<SceneObject> CreateFor(const std::string& reason, const std::string& flareName);

    std::vector<Ref<SceneObject>> flares;
    Presets presets;
    std::map<std::string, Ref<SceneObject>> dicFlares;
};
