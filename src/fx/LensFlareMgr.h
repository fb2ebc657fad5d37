#pragma once

#include "engine/scene/Component.h"

/// Makes the race's lens flares.
class LensFlareMgr : public Component {
public:
    Ref<SceneObject> CreateFlare(const std::string& flareName, Ref<SceneObject> parent, Vector3 localPos,
                                 const std::string& reason);
    void RemoveFlare(const std::string& reason);

    static inline Ref<LensFlareMgr> single;
};
