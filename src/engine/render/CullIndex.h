#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Shapes.h"

class Frustum;
class Renderer;

/// Finds what a camera sees. Static renderers whose bounds are kept are sorted into small groups of neighbours, each
/// with a box round all of it, so that a group out of sight costs one test. Any box inside a group's box lies at least
/// as far beyond each side of the view, in floats too, so the answer is the same as testing them one by one.
class CullIndex {
public:
    /// The renderers on a layer of `mask` that `frustum` touches and no group of details hides, in the order of
    /// `Renderer::EnabledByLayer()`.
    static void Cull(uint32_t mask, const Frustum& frustum, std::vector<Ref<Renderer>>& visible);

    /// Renderers come and go; those left out of the groups are tested one by one.
    static void Added(Renderer* renderer);
    static void Removed(Renderer* renderer);

private:
    struct Member {
        Bounds bounds;
        Renderer* renderer;
        uint32_t bit;
    };
    struct Group {
        Bounds bounds;
        uint32_t bits = 0;
        uint32_t first = 0, end = 0;
    };

    static CullIndex& Shared();
    bool IsCurrent() const;
    void Build();
    void Mark(const Renderer& renderer);

    std::vector<Member> members;
    std::vector<Group> groups;
    std::vector<Renderer*> loose;
    std::vector<uint64_t> marks;  ///< one bit for each of `Renderer::EnabledByLayer()`
    bool built = false;
    uint32_t staticRevision = 0, meshEdits = 0, layerRevision = 0, keptRevision = 0;
};
