/*
 * Joins the graphics of a canvas into one mesh with few draw calls, without changing what covers
 * what. `Build` moves each item into canvas space, cuts it by its masks and adds it to a batch,
 * then strings the batches' indices together. `Submit` walks the batches in that same order to
 * find each one's range, so it belongs after `Build`. Batches past `batchCount` are spares that
 * keep their memory for later builds.
 */
#include "engine/canvas/paint/CanvasBatches.h"

#include "engine/canvas/Graphic.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace {

/// In square units. Without a GPU, sampling white over a larger plate costs more than another draw call.
constexpr float LargePlateArea = 20000;
// So many covered rectangles share one box round them, which lets `Overlaps` pass over them with
// one test.
constexpr size_t RunLength = 16;

enum class Cut { Untouched, Partly, Wholly };

// Compares the box with each edge by the distance of its centre, positive inside, and its half
// extent towards the edge, widened by half the soft band. A box 40 wide whose centre lies 10
// inside a hard upright edge reaches from -10 to 30 and is cut partly. One edge with everything
// outside settles it.
Cut CutOf(const Rect& bounds, std::span<const ClipEdge> edges) {
    Cut cut = Cut::Untouched;
    for (const ClipEdge& edge : edges) {
        const float middle = edge.DistanceTo(bounds.Center());
        const float reach =
            (std::abs(edge.inward.x) * bounds.width + std::abs(edge.inward.y) * bounds.height + edge.softness) / 2;
        if (middle + reach <= 0) return Cut::Wholly;
        if (middle - reach < 0) cut = Cut::Partly;
    }
    return cut;
}

/// Neighbours that only touch, with their soft edges, may be drawn in either order.
Rect WithoutFringe(const Rect& bounds) {
    constexpr Vector2 FringeUnits{0.75f, 0.75f};
    // At most a quarter of the size goes from each side, so a small picture keeps at least half of
    // its width and height: one 2 wide loses 0.5 on each side.
    const Vector2 fringe = Vector2::Min(FringeUnits, bounds.Size() / 4);
    return Rect::FromCorners(bounds.Min() + fringe, bounds.Max() - fringe);
}

void Place(const CanvasPicture::Item& item, CanvasMesh& placed) {
    // The item's own mesh stays as it is, as it may be placed elsewhere in the next build.
    placed = *item.mesh;
    for (CanvasVertex& vertex : placed.vertices) {
        const Vector3 position = item.toCanvas.TransformPoint(Vector3(vertex.position, vertex.z));
        vertex = {position.XY(), vertex.uv, vertex.color * item.tint, position.z};
    }
}

/// One picture at a time, in the root's space, and what of it the masks leave.
CanvasMesh placed, clipped;

const Material* DefaultMaterial() {
    static const MaterialPtr material = std::make_shared<Material>(nullptr);
    // Looked up again on each call until a shader is found.
    if (!material->GetShader()) material->SetShader(Shader::Find("UI/Default"));
    return material.get();
}

}  // namespace

void CanvasBatches::Batch::Cover(const Rect& bounds) {
    // Tested before the rectangle is added: the 17th finds 16 in the list and opens the second
    // run. A run starts as that rectangle, since growing from an empty box would take in the
    // origin.
    if (covered.size() % RunLength == 0) runs.push_back(bounds);
    covered.push_back(bounds);
    Rect& run = runs.back();
    run = Rect::FromCorners(Vector2::Min(run.Min(), bounds.Min()), Vector2::Max(run.Max(), bounds.Max()));
}

bool CanvasBatches::Batch::Overlaps(const Rect& bounds) const {
    for (size_t run = runs.size(); run-- > 0;) {
        if (!runs[run].Overlaps(bounds)) continue;
        // The last run may not be full yet.
        for (size_t i = run * RunLength; i < std::min(covered.size(), (run + 1) * RunLength); ++i)
            if (covered[i].Overlaps(bounds)) return true;
    }
    return false;
}

void CanvasBatches::Build(const CanvasPicture& picture) {
    MeshData& data = mesh.Edit();
    data.Clear();
    // Only the count goes back to 0; the batches stay, with the memory of their lists.
    batchCount = 0;
    for (const CanvasPicture::Item& item : picture.items) {
        Place(item, placed);
        const Rect bounds = placed.Bounds();
        const auto edges = std::span(picture.edges).subspan(item.firstEdge, item.edgeCount);
        const Cut cut = CutOf(bounds, edges);
        if (cut == Cut::Untouched) Add(*item.graphic, placed, bounds, data);
        if (cut != Cut::Partly) continue;
        clipped.Clear();
        clipped.AddClipped(placed, edges);
        // A picture beyond the corner of a mask can lie partly inside every edge and still have
        // nothing left after clipping.
        if (!clipped.IsEmpty()) Add(*item.graphic, clipped, clipped.Bounds(), data);
    }

    data.subMeshes.resize(1);
    for (const Batch& batch : std::span(batches).first(batchCount))
        data.subMeshes[0].insert(data.subMeshes[0].end(), batch.indices.begin(), batch.indices.end());
    // Spares let go of their textures and materials, which they would otherwise keep alive.
    for (Batch& unused : std::span(batches).subspan(batchCount)) {
        unused.texture.reset();
        unused.material.reset();
    }
}

void CanvasBatches::Add(const Graphic& graphic, const CanvasMesh& placed, const Rect& bounds, MeshData& data) {
    const Rect body = WithoutFringe(bounds);
    Batch& batch = BatchFor(graphic, body);
    batch.Cover(body);
    // All batches share one list of vertices, so the picture's indices are shifted by the number
    // already there.
    const auto first = static_cast<uint32_t>(data.positions.size());
    for (const uint32_t index : placed.indices) batch.indices.push_back(first + index);
    for (const CanvasVertex& vertex : placed.vertices) {
        data.positions.emplace_back(vertex.position, vertex.z);
        data.colors.push_back(vertex.color);
        data.uv[0].push_back(vertex.uv);
    }
}

CanvasBatches::Batch& CanvasBatches::BatchFor(const Graphic& graphic, const Rect& bounds) {
    // A large solid plate is drawn without a texture. A small one may join either a batch with its
    // own texture or one without any.
    const bool isSolid = graphic.IsSolid(), isUnsampled = isSolid && bounds.width * bounds.height > LargePlateArea;
    const Texture* texture = isUnsampled ? nullptr : graphic.MainTexture().get();
    const auto suits = [&](const Batch& batch) {
        return batch.material == graphic.GetMaterial() &&
               (batch.texture.get() == texture || (isSolid && !batch.texture));
    };
    const auto used = std::span(batches).first(batchCount);
    const auto firstSuitable = std::ranges::find_if(used, suits);
    Batch* earliest = nullptr;
    // Walks back from the newest batch, because joining an older one means being drawn before all
    // that follow it. A batch that overlaps the picture ends the walk: the picture may join that
    // batch but none before it. An icon can thus join the first batch if the second, with text,
    // lies elsewhere, but not if that text is under it.
    for (auto batch = used.end(); batch != firstSuitable;) {
        if (suits(*--batch)) earliest = &*batch;
        if (batch != firstSuitable && batch->Overlaps(bounds)) break;
    }
    if (earliest) return *earliest;

    // Growing the list may move the batches, so a reference to one holds only until the next call.
    if (batchCount == batches.size()) batches.emplace_back();
    Batch& batch = batches[batchCount++];
    batch.texture = isUnsampled ? nullptr : graphic.MainTexture();
    batch.material = graphic.GetMaterial();
    batch.indices.clear();
    batch.covered.clear();
    batch.runs.clear();
    return batch;
}

// Reserves memory ahead, so that later builds within this room need not allocate. Nothing drawn
// changes.
void CanvasBatches::KeepRoomToGrow(const CanvasRoom& everyPart) {
    constexpr size_t growth = 4, everyPartTimes = 2;
    // With 100 entries now and a least of 600, room is made for 600; with 200, for 800.
    const auto grow = [](auto& list, size_t least) { list.reserve(std::max(growth * list.size(), least)); };
    MeshData& data = mesh.Edit();
    grow(data.positions, everyPartTimes * everyPart.vertices);
    grow(data.colors, everyPartTimes * everyPart.vertices);
    grow(data.uv[0], everyPartTimes * everyPart.vertices);
    // A mask's edge cuts a picture into a few more corners than it had.
    const auto keep = [](CanvasMesh& mesh, size_t vertices, size_t indices) {
        mesh.vertices.reserve(vertices);
        mesh.indices.reserve(indices);
    };
    keep(placed, everyPart.largestVertices, everyPart.largestIndices);
    keep(clipped, everyPartTimes * everyPart.largestVertices, everyPartTimes * everyPart.largestIndices);
    // One list of indices, as each picture is built; a canvas that has drawn nothing yet has none.
    data.subMeshes.resize(1);
    grow(data.subMeshes[0], everyPartTimes * everyPart.indices);
    // The batches that a fuller display opens are made now, each with the room of the largest so far.
    size_t indices = everyPart.indices, covered = everyPart.items, runs = everyPart.items / RunLength + 1;
    for (const Batch& batch : std::span(batches).first(batchCount)) {
        indices = std::max(indices, batch.indices.size());
        covered = std::max(covered, batch.covered.size());
        runs = std::max(runs, batch.runs.size());
    }
    for (Batch& batch : std::span(batches).first(batchCount)) {
        grow(batch.indices, indices);
        grow(batch.covered, covered);
        grow(batch.runs, runs);
    }
    // With 3 batches in use and 10 looks, this wants 23 batches, the larger of 12 and 3 + 20.
    const size_t wanted = std::max(growth * batchCount, batchCount + everyPartTimes * everyPart.looks);
    if (batches.size() < wanted) batches.resize(wanted);
    // Runs after the resize, so that the new spares get their room too.
    for (Batch& spare : std::span(batches).subspan(batchCount)) {
        spare.indices.reserve(indices);
        spare.covered.reserve(covered);
        spare.runs.reserve(runs);
    }
}

void CanvasBatches::Submit(const Matrix4& toWorld, DrawList& list) const {
    int firstIndex = 0;
    for (const Batch& batch : std::span(batches).first(batchCount)) {
        const int indexCount = static_cast<int>(batch.indices.size());
        // The mesh, material and texture go over as bare pointers, so this object has to outlive
        // the list's use of them.
        list.Add({.mesh = &mesh,
                  .material = batch.material ? batch.material.get() : DefaultMaterial(),
                  .model = toWorld,
                  .firstIndex = firstIndex,
                  .indexCount = indexCount,
                  .mainTexture = batch.texture.get()});
        firstIndex += indexCount;
    }
}
