#pragma once

#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

class SceneObject;

NAMED_ENUM(ShadowCasting, int32_t, Off, On, TwoSided, ShadowsOnly);

/// A piece that now and then takes the place of a fence's usual one.
struct UnusualFence {
    Ref<SceneObject> middleMesh;
    float probability = 0.1f;
};

/// Something that runs along one fence line: a barrier bent to follow it, or a row of posts, lamps or trees.
struct TrackFence {
    /// The same for the same piece number, on every build.
    Ref<SceneObject> GetMiddleMesh(int cnt) const;

    bool objLock = false;  ///< Its pieces are left as they are.
    bool continuous = false;
    bool rightSide = false;
    ShadowCasting shadowCasting = ShadowCasting::On;
    Ref<SceneObject> startMesh, middleMesh, endMesh;
    std::vector<UnusualFence> unusuals;
    /// Point positions: a control point's index plus the rate towards the next.
    float start = 0, end = 1;
    float block = 2;  ///< Metres from block to block.
    float height = 0;
    float far = 0;  ///< Metres that blocks stand back from the fence line.
    bool foldout = false;
};
