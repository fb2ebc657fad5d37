#pragma once

#include "engine/canvas/CanvasMesh.h"
#include "engine/math/Matrix4.h"
#include "engine/render/Mesh.h"

class Graphic;

/// What one sorted canvas shows in one frame, in the space of its root. Equal pictures draw the same.
struct CanvasPicture {
    struct Item {
        Graphic* graphic;
        const CanvasMesh* mesh;
        uint64_t meshVersion;
        Matrix4 toCanvas;
        Color tint;
        uint32_t firstEdge, edgeCount;  ///< of the masks above it

        bool operator==(const Item&) const = default;
    };

    std::vector<Item> items;  ///< back to front
    std::vector<ClipEdge> edges;

    bool operator==(const CanvasPicture&) const = default;
};

/// How much a canvas draws with every part shown.
struct CanvasRoom {
    size_t items = 0, vertices = 0, indices = 0;
    size_t looks = 0;                                ///< textures and materials, each of which may open a batch
    size_t largestVertices = 0, largestIndices = 0;  ///< of one picture
};

/// A picture as one mesh and as few draw calls as it allows: a graphic joins the earliest batch of its texture and
/// material that leaves it in front of all it overlaps.
class CanvasBatches {
public:
    void Build(const CanvasPicture& picture);
    void Submit(const Matrix4& toWorld, DrawList& list) const;
    /// Room for four times the last picture's batches and twice what every part draws, and batches to spare as many
    /// again or twice the looks, whichever is more, each with the room of the largest or of every part's indices.
    void KeepRoomToGrow(const CanvasRoom& everyPart);

private:
    struct Batch {
        void Cover(const Rect& bounds);
        bool Overlaps(const Rect& bounds) const;

        TexturePtr texture;
        MaterialPtr material;
        std::vector<uint32_t> indices;
        std::vector<Rect> covered;
        std::vector<Rect> runs;  ///< each round a few of `covered`, which mostly lie close together
    };

    Batch& BatchFor(const Graphic& graphic, const Rect& bounds);
    void Add(const Graphic& graphic, const CanvasMesh& placed, const Rect& bounds, MeshData& data);

    Mesh mesh;
    std::vector<Batch> batches;  ///< those beyond `batchCount` only keep their memory
    size_t batchCount = 0;
};
