#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Forward.h"

/// Lines in the world for developers' eyes. The main camera draws them, over everything, in the next frame only.
class DebugLines {
public:
    static void Add(Vector3 from, Vector3 to, Color color);

    static void Submit(const Camera& camera, DrawList& list);
    static void Clear();
};
