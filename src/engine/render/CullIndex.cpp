/*
 * Collects the renderers in view by testing boxes of whole groups first and single members after.
 * `Cull` rebuilds the groups when one of the recorded revisions has moved; between builds,
 * newcomers wait in the loose list and are tested singly. Both walks set a bit at the renderer's
 * place in the enabled list instead of appending to the result. Reading the bits from low to high
 * then restores that list's order, whatever the sorting by place did.
 */
#include "engine/render/CullIndex.h"

#include <algorithm>
#include <bit>

#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace {

/// Small enough that a group mostly lies on one side of the view's edge, large enough that the groups are few.
constexpr size_t groupSize = 16;

/// Spreads the low 16 bits over the even bits.
uint32_t Spread(uint32_t value) {
    // Each step halves the blocks and moves them apart: 0b1011 ends as 0b1000101.
    value &= 0xffff;
    value = (value | value << 8) & 0x00ff00ff;
    value = (value | value << 4) & 0x0f0f0f0f;
    value = (value | value << 2) & 0x33333333;
    return (value | value << 1) & 0x55555555;
}

/// Near places on the ground get near numbers.
uint32_t PlaceCode(Vector3 point, const Bounds& area) {
    // At least one along each axis, so that centres sharing a coordinate do not divide by zero.
    const Vector3 size = Vector3::Max(area.Size(), Vector3::One);
    const auto step = [&](int axis) {
        return static_cast<uint32_t>(Math::Clamp01((point[axis] - area.min[axis]) / size[axis]) * 0xffff);
    };
    // The bits of x and z alternate and height is left out: steps 1 and 1 give 3, steps 2 and 0
    // give 4.
    return Spread(step(0)) | Spread(step(2)) << 1;
}

}  // namespace

CullIndex& CullIndex::Shared() {
    static CullIndex index;
    return index;
}

bool CullIndex::IsCurrent() const {
    return built && staticRevision == SceneObject::StaticRevision() && meshEdits == Mesh::WatchedEdits() &&
           layerRevision == SceneObject::LayerRevision() && keptRevision == Renderer::keptRevision;
}

void CullIndex::Build() {
    auto& enabled = Renderer::EnabledByLayer();
    enabled.ForEachIn(~0u,
                      [](Renderer* renderer, Renderer::BoundsCopy& copy) { Renderer::CulledBounds(*renderer, copy); });
    built = true;
    // Recorded after the walk above, so that a revision moving during it does not make the fresh
    // index stale.
    staticRevision = SceneObject::StaticRevision();
    meshEdits = Mesh::WatchedEdits();
    layerRevision = SceneObject::LayerRevision();
    keptRevision = Renderer::keptRevision;

    members.clear();
    loose.clear();
    Bounds area;
    enabled.ForEachIn(~0u, [&](Renderer* renderer, Renderer::BoundsCopy& copy) {
        // Sends each enabled renderer to exactly one of the two lists; `Removed` reads the flag
        // later to know which.
        copy.indexed = copy.kept && !copy.bounds.IsEmpty();
        if (!copy.indexed) return loose.push_back(renderer);
        members.push_back({copy.bounds, renderer, 1u << renderer->Owner()->Layer()});
        area.Include(copy.bounds.Center());
    });
    std::ranges::sort(members, std::less(),
                      [&](const Member& member) { return PlaceCode(member.bounds.Center(), area); });

    groups.clear();
    // The last group takes what is left: 40 members make groups of 16, 16 and 8.
    for (size_t first = 0; first < members.size(); first += groupSize) {
        Group& group = groups.emplace_back();
        group.first = static_cast<uint32_t>(first);
        group.end = static_cast<uint32_t>(std::min(first + groupSize, members.size()));
        for (uint32_t i = group.first; i < group.end; ++i) {
            group.bounds.Include(members[i].bounds);
            group.bits |= members[i].bit;
        }
    }
}

void CullIndex::Added(Renderer* renderer) {
    if (Shared().built) Shared().loose.push_back(renderer);
}

void CullIndex::Removed(Renderer* renderer) {
    // Reads the flag through `listIndex`, so the renderer must still have its place in the enabled
    // list.
    if (!Renderer::EnabledByLayer().CopyAt(renderer->listIndex).indexed) std::erase(Shared().loose, renderer);
}

void CullIndex::Mark(const Renderer& renderer) {
    const auto index = static_cast<size_t>(renderer.listIndex);
    // Index 70 is bit 6 of word 1. `Cull` must have sized the marks first.
    marks[index / 64] |= uint64_t{1} << (index % 64);
}

void CullIndex::Cull(uint32_t mask, const Frustum& frustum, std::vector<Ref<Renderer>>& visible) {
    CullIndex& index = Shared();
    auto& enabled = Renderer::EnabledByLayer();
    if (!index.IsCurrent()) index.Build();
    // Room for as many as the list has ever held, as it has itself: renderers enabled anew, as an effect is shown
    // again, make the marks and the visible longer without making them larger.
    index.marks.reserve((enabled.Items().capacity() + 63) / 64);
    visible.reserve(enabled.Items().capacity());
    index.marks.assign((enabled.Items().size() + 63) / 64, 0);

    for (const Group& group : index.groups) {
        if ((group.bits & mask) == 0 || !frustum.Touches(group.bounds)) continue;
        for (uint32_t i = group.first; i < group.end; ++i) {
            const Member& member = index.members[i];
            // The group's bits only say that some member is on a wanted layer, so each is asked
            // again. The hidden flag is read live, as no revision here covers it.
            if ((member.bit & mask) != 0 && frustum.Touches(member.bounds) && !member.renderer->hiddenByDetail)
                index.Mark(*member.renderer);
        }
    }
    // `BitAt` is up to date here: a changed layer revision would have led to `Build`, whose walks
    // refresh the bits.
    for (Renderer* renderer : index.loose) {
        const auto slot = static_cast<size_t>(renderer->listIndex);
        if ((enabled.BitAt(slot) & mask) != 0 &&
            frustum.Touches(Renderer::CulledBounds(*renderer, enabled.CopyAt(slot))) && !renderer->hiddenByDetail)
            index.Mark(*renderer);
    }

    visible.clear();
    // Clearing the lowest set bit each time visits 0b1010 as 1, then 3.
    for (size_t word = 0; word < index.marks.size(); ++word)
        for (uint64_t bits = index.marks[word]; bits != 0; bits &= bits - 1)
            visible.emplace_back(enabled.Items()[word * 64 + static_cast<size_t>(std::countr_zero(bits))]);
}
