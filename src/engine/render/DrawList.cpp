#include "engine/render/DrawList.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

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
        return std::tie(a->queue, a->rank, a->look, a->call.firstIndex, a) <
               std::tie(b->queue, b->rank, b->look, b->call.firstIndex, b);
    return std::tie(a->group.sortingOrder, a->queue, a->rank, a) <
           std::tie(b->group.sortingOrder, b->queue, b->rank, b);
}

/// Whether what it leaves in a pixel is what lies nearest there, in whatever order it and the others are drawn; only
/// where two surfaces lie at exactly the same depth does the order tell.
bool HidesWhatLiesBehind(const Shader& shader) {
    return std::ranges::all_of(shader.passes, [](const ShaderPass& pass) {
        const PassState& state = pass.state;
        return state.blend == BlendMode::Off && state.colorWrite && state.depthWrite &&
               (state.depthTest == Comparison::Less || state.depthTest == Comparison::LessOrEqual);
    });
}

/// Its place among those seen so far, in the order first seen, so that the order is the same in every run.
uint32_t RankAmong(std::vector<const void*>& seen, const void* item) {
    const auto found = std::ranges::find(seen, item);
    if (found != seen.end()) return static_cast<uint32_t>(found - seen.begin());
    seen.push_back(item);
    return static_cast<uint32_t>(seen.size() - 1);
}

bool Continues(const Entry& first, const Entry& next) {
    const auto look = [](const Entry& entry) {
        const auto& [call, group, queue, rank, alike] = entry;
        return std::tie(call.mesh, call.subMesh, call.material, call.mainTexture, call.overrides, call.model,
                        group.shadowed, group.sunlit, group.spotlit, group.ambientTint);
    };
    return first.call.firstIndex + first.call.indexCount == next.call.firstIndex && look(first) == look(next);
}

}  // namespace

void DrawList::Add(const DrawCall& call) {
    if (!call.mesh || !call.material || !call.material->GetShader()) return;
    if (call.subMesh < 0 || call.subMesh >= call.mesh->SubMeshCount() || call.firstIndex < 0) return;
    const int available = call.mesh->IndexCount(call.subMesh) - call.firstIndex;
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
    // As much room as the calls have: fewer of them joined in a later frame need no more.
    order.reserve(entries.capacity());
    joined.reserve(entries.capacity());
    order.clear();
    for (Entry& entry : entries) {
        entry.look = 0;
        order.push_back(&entry);
    }
    std::ranges::sort(order, DrawsBefore);
    if (looks == Looks::Grouped && NameLooks()) std::ranges::sort(order, DrawsBefore);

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

// Each change of shader costs the driver a new copy of all its state; a change of material, of its values. Looks are
// named in the order drawn so far, anew in each band, so that the parts of each thing in a band keep the order of the
// first thing's parts wherever the things are alike.
bool DrawList::NameLooks() {
    const bool mayGroup = std::ranges::all_of(entries, [](const Entry& entry) {
        return entry.queue > DrawQueue::lastOpaque || HidesWhatLiesBehind(*entry.call.material->GetShader());
    });
    if (!mayGroup) return false;
    constexpr int shaderShift = 20, spotShift = 19, shadowShift = 18;
    const Entry* bandStart = nullptr;
    for (Entry* entry : order) {
        if (entry->queue > DrawQueue::lastOpaque) break;
        if (!bandStart || entry->queue != bandStart->queue || entry->rank != bandStart->rank) {
            shaders.clear();
            materials.clear();
            bandStart = entry;
        }
        const Material* material = entry->call.material;
        entry->look = RankAmong(shaders, material->GetShader().get()) << shaderShift |
                      uint32_t{entry->group.spotlit} << spotShift | uint32_t{entry->group.shadowed} << shadowShift |
                      RankAmong(materials, material);
    }
    return true;
}

DrawSource::DrawSource() { Sources().push_back(this); }

DrawSource::~DrawSource() { std::erase(Sources(), this); }

const std::vector<DrawSource*>& DrawSource::All() { return Sources(); }
