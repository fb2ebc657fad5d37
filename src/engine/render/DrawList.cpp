#include "engine/render/DrawList.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace {

using Entry = DrawList::Entry;

std::vector<DrawSource*>& Sources() {
    static std::vector<DrawSource*> sources;
    return sources;
}

/// Opaque things are sorted only roughly, by the power of two of their distance, so that batched neighbours stay
/// together.
float DistanceBand(float distance) { return std::logb(1 + std::abs(distance)); }

/// An entry's address stands for the order in which it was added.
bool DrawsBefore(const Entry* a, const Entry* b) {
    const bool opaque = a->queue <= DrawQueue::lastOpaque;
    if (opaque != (b->queue <= DrawQueue::lastOpaque)) return opaque;
    if (opaque)
        return std::tie(a->queue, a->rank, a->call.firstIndex, a) < std::tie(b->queue, b->rank, b->call.firstIndex, b);
    return std::tie(a->group.sortingOrder, a->queue, a->rank, a) <
           std::tie(b->group.sortingOrder, b->queue, b->rank, b);
}

bool Continues(const Entry& first, const Entry& next) {
    const auto look = [](const Entry& entry) {
        const auto& [call, group, queue, rank] = entry;
        return std::tie(call.mesh, call.subMesh, call.material, call.mainTexture, call.overrides, call.model,
                        group.shadowed, group.sunlit, group.spotlit, group.ambientTint);
    };
    return first.call.firstIndex + first.call.indexCount == next.call.firstIndex && look(first) == look(next);
}

}  // namespace

void DrawList::Add(const DrawCall& call) {
    if (!call.mesh || !call.material || !call.material->GetShader()) return;
    if (call.subMesh < 0 || call.subMesh >= call.mesh->SubMeshCount() || call.firstIndex < 0) return;
    const int available = static_cast<int>(call.mesh->Data().subMeshes[call.subMesh].size()) - call.firstIndex;
    const int indexCount = call.indexCount < 0 ? available : std::min(call.indexCount, available);
    if (indexCount <= 0) return;

    const int queue = group.keepOrder ? DrawQueue::transparent : call.material->Queue();
    const float distance = std::isnan(group.distance) ? 0 : group.distance;
    const float rank = queue <= DrawQueue::lastOpaque ? DistanceBand(distance) : -distance;
    entries.emplace_back(call, group, queue, rank).call.indexCount = indexCount;
}

void DrawList::Clear() {
    group = {};
    entries.clear();
}

std::span<const Entry> DrawList::Sorted() {
    order.clear();
    for (const Entry& entry : entries) order.push_back(&entry);
    std::ranges::sort(order, DrawsBefore);

    joined.clear();
    for (const Entry* entry : order) {
        if (!joined.empty() && Continues(joined.back(), *entry)) {
            joined.back().call.indexCount += entry->call.indexCount;
        } else {
            joined.push_back(*entry);
        }
    }
    return joined;
}

DrawSource::DrawSource() { Sources().push_back(this); }

DrawSource::~DrawSource() { std::erase(Sources(), this); }

const std::vector<DrawSource*>& DrawSource::All() { return Sources(); }
