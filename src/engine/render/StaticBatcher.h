#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

/// Copies the small meshes of static objects into one mesh in world space, ordered by material and then by place.
/// Each renderer is still culled alone and keeps its materials; the draw list joins the ranges that touch.
class StaticBatcher {
public:
    static void Offer(Ref<MeshRenderer> renderer);
    /// Merges those of the offered that suit, or with `merge` off just forgets them.
    static void Flush(bool merge);

private:
    static bool Suits(const MeshRenderer& renderer);
    static void Merge(const std::vector<MeshRenderer*>& renderers);
};
