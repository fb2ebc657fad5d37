// Before each frame that is painted, every canvas is walked into a picture. Only a picture that differs from the last
// is batched anew.

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/paint/CanvasBatches.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/core/Guarded.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"

namespace {

/// Each of the two glyph atlases grows at most twice, and a restart at its largest leaves room for any one screen.
constexpr int MostWalks = 6;

/// A root canvas, or a nested one that sorts by itself.
struct Layer {
    // Either may die between the walk and the drawing, so both submit passes test them again
    // before use.
    Ref<Canvas> canvas, root;
    // The walk fills `picture`; `batchedPicture` is the one `batches` was last built from. They
    // are kept apart so that the two can be compared.
    CanvasPicture picture, batchedPicture;
    CanvasBatches batches;
};

// Holds the layers from frame to frame. A paint calls BeginWalk, then Open for each layer met,
// then Batch; the submit calls after that only read the result.
class Layers : public DrawSource {
public:
    static Layers& Shared() {
        static Layers layers;
        return layers;
    }

    // `shown` is emptied first because it points into `all`, where the layers of dead canvases are
    // then freed. A layer whose canvas is merely hidden stays, with its batches and its memory.
    void BeginWalk() {
        shown.clear();
        std::erase_if(all, [](const auto& layer) { return !layer->canvas; });
    }

    // Layers are submitted in the order they were opened. A nested canvas is opened while its
    // parent's picture is still being filled; each layer sits in its own allocation, so the
    // reference returned earlier holds when `all` grows.
    CanvasPicture& Open(Ref<Canvas> canvas, Ref<Canvas> root) {
        auto found = std::ranges::find(all, canvas, &Layer::canvas);
        Layer& layer = found != all.end() ? **found : *all.emplace_back(std::make_unique<Layer>());
        layer.canvas = canvas;
        layer.root = root;
        layer.picture.items.clear();
        layer.picture.edges.clear();
        shown.push_back(&layer);
        return layer.picture;
    }

    void Batch() {
        for (Layer* layer : shown) {
            if (layer->picture == layer->batchedPicture) continue;
            layer->batches.Build(layer->picture);
            // A swap instead of a copy: the new picture becomes the one to compare with, and the
            // old one's vectors go on to the next walk, where Open clears them but keeps their
            // memory.
            std::swap(layer->picture, layer->batchedPicture);
        }
    }

    /// Each layer of the root is given the room of all of it, for what is hidden now may show in any of them.
    void KeepRoomToGrow(const Canvas& root, const CanvasRoom& everyPart) {
        for (const auto& layer : all) {
            if (layer->root.Get() != &root) continue;
            // One of the two pictures is being walked into, the other was batched last.
            const size_t items = std::max(layer->picture.items.size(), layer->batchedPicture.items.size());
            const size_t edges = std::max(layer->picture.edges.size(), layer->batchedPicture.edges.size());
            // Batch swaps the two, so either may be the next to be filled and both need the room.
            for (CanvasPicture* picture : {&layer->picture, &layer->batchedPicture}) {
                // With 50 items at present and 120 in every part, this reserves max(200, 240) =
                // 240.
                picture->items.reserve(std::max(4 * items, 2 * everyPart.items));
                picture->edges.reserve(4 * edges);
            }
            layer->batches.KeepRoomToGrow(everyPart);
        }
    }

    // The distance is measured to the root even for a nested layer, so the layers of one root
    // share it and differ by their sorting order.
    void Submit(const Camera& camera, DrawList& list) override {
        for (const Layer* layer : shown)
            if (layer->canvas && layer->root && IsSeenBy(*layer->root, camera))
                SubmitLayer(*layer, camera.SortDistance(layer->root->Owner()->Position()), list);
    }

    void SubmitOverlay(DrawList& list) override {
        for (const Layer* layer : shown)
            if (layer->canvas && layer->root && layer->root->IsOverlay()) SubmitLayer(*layer, 0, list);
    }

private:
    // A canvas in the world shows to any camera that sees its layer, any other to its own camera
    // alone. Overlays are refused here because SubmitOverlay draws them, and they would otherwise
    // appear twice.
    static bool IsSeenBy(const Canvas& root, const Camera& camera) {
        if (root.Mode() == CanvasMode::World) return camera.Sees(root.Owner()->Layer());
        return !root.IsOverlay() && root.GetCamera().Get() == &camera;
    }

    static void SubmitLayer(const Layer& layer, float distance, DrawList& list) {
        list.Begin({.sortingOrder = layer.canvas->SortingOrder(), .distance = distance, .keepOrder = true});
        // Pictures are in the root's space, so a nested layer too takes the root's matrix and not
        // that of its own canvas.
        layer.batches.Submit(layer.root->Owner()->LocalToWorld(), list);
    }

    std::vector<std::unique_ptr<Layer>> all;
    std::vector<Layer*> shown;
};

// The upright box round a rectangle that may be turned or mirrored. Absolute values make each side
// add to the extent whatever its direction: 4 by 2 turned a quarter has right (0, 1) and up (-1,
// 0), so half is (1, 2) and the box is 2 by 4.
Rect BoundsOf(const Rect& rect, const Matrix4& matrix) {
    const Vector2 centre = matrix.TransformPoint(Vector3(rect.Center())).XY();
    const Vector4 &right = matrix.columns[0], &up = matrix.columns[1];
    const Vector2 half = Vector2(std::abs(right.x * rect.width) + std::abs(up.x * rect.height),
                                 std::abs(right.y * rect.width) + std::abs(up.y * rect.height)) /
                         2;
    return Rect::FromCorners(centre - half, centre + half);
}

Rect Grown(const Rect& rect, float by) { return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by}; }

/// Walks one root canvas. It works in the root's space, so a camera that moves changes no picture.
class Walk {
public:
    explicit Walk(Canvas& root) : root(root), screen(root.GetRect()->LocalRect()), pixelsPerUnit(root.ScaleFactor()) {}

    void Run() { Visit(*root.Owner(), {.picture = &Layers::Shared().Open(&root, &root)}); }

private:
    /// What an object hands down to its children.
    struct Context {
        CanvasPicture* picture;
        Matrix4 toCanvas;
        float alpha = 1;
        uint32_t firstEdge = 0, edgeCount = 0;
        // Empty while no mask lies above, and then nothing is skipped for being out of sight.
        std::optional<Rect> window;  ///< round the innermost mask
    };

    // The context comes by value, so what an object changes in it reaches its children but not its
    // siblings.
    void Visit(const SceneObject& object, Context context) {
        const CanvasParts parts = CanvasParts::Of(object);
        // The root is its own first object; without the second test it could open its layer again.
        // A disabled nested canvas hides all below it.
        if (const Canvas* nested = parts.canvas.Get(); nested && nested != &root) {
            if (!nested->Enabled()) return;
            // A canvas that sorts by itself keeps the place and the alpha but drops the masks
            // above it. The edge range has to go back to zero in any case, for it indexes the
            // edges of the picture left behind.
            if (nested->OverrideSorting())
                context = {&Layers::Shared().Open(nested, &root), context.toCanvas, context.alpha};
        }
        // Alphas multiply on the way down: a group of 0.5 within one of 0.5 leaves 0.25. At zero
        // the whole branch is left out.
        if (const CanvasGroup* group = IfEnabled(parts.group)) context.alpha *= group->Alpha();
        if (context.alpha <= 0) return;

        const Mask* mask = IfEnabled(parts.mask);
        // The graphic goes in before AddMask alters the context, so a mask's own graphic is
        // clipped by the masks above it but not by its own outline.
        if (parts.graphic && (!mask || mask->ShowsGraphic())) AddGraphic(*parts.graphic, context);
        if (mask && !AddMask(*mask, context)) return;
        VisitChildren(object, context, parts.layoutGroup && context.window);
    }

    // `areRows` may be true only if the context has a window, which IsNearWindow reads unchecked.
    // A far row is skipped with everything under it, before any of its parts are looked up.
    void VisitChildren(const SceneObject& object, const Context& context, bool areRows) {
        Context below = context;
        for (const auto& child : object.OwnedChildren()) {
            if (!child->ActiveSelf()) continue;
            below.toCanvas = ChildMatrix(context.toCanvas, *child);
            if (areRows && child->GetRect() && !IsNearWindow(*child->GetRect(), below, FarRowUnits)) continue;
            Visit(*child, below);
        }
    }

    static Matrix4 ChildMatrix(Matrix4 parent, const SceneObject& child) {
        if (child.LocalScale() != Vector3::One || child.LocalRotation() != Quaternion())
            return parent * Matrix4::Compose(child.LocalPosition(), child.LocalRotation(), child.LocalScale());
        // Without turn or scale the child's axes are the parent's, and only the origin moves,
        // which spares a full matrix product.
        parent.columns[3] = parent * Vector4(child.LocalPosition(), 1);
        return parent;
    }

    static bool IsNearWindow(const RectTransform& rect, const Context& context, float margin) {
        return Grown(*context.window, margin).Overlaps(BoundsOf(rect.LocalRect(), context.toCanvas));
    }

    void AddGraphic(Graphic& graphic, const Context& context) {
        const Color tint = graphic.Tint().WithAlpha(graphic.Tint().a * context.alpha);
        // A culled graphic adds no item, but still gets its call to BuildOnce.
        if (graphic.IsCulled()) return Guarded(&graphic, "mesh", [&] { graphic.BuildOnce(pixelsPerUnit); });
        if (graphic.GetColor().a * tint.a <= 0 && graphic.IsSolid()) return;
        // Text and shadows may reach beyond their rectangles; the margin only spares meshes far out of sight.
        constexpr float OverhangUnits = 240;
        if (context.window && !IsNearWindow(*graphic.GetRect(), context, OverhangUnits)) return;
        Guarded(&graphic, "mesh", [&] {
            const CanvasMesh& mesh = graphic.GetMesh(pixelsPerUnit);
            // The tint is tested after GetMesh, so a graphic that is not solid has its mesh asked
            // for even while it is fully clear.
            if (mesh.IsEmpty() || tint.a <= 0) return;
            const Matrix4 toCanvas = graphic.SnapsToPixels() ? Snapped(context.toCanvas) : context.toCanvas;
            // The mesh's address can stay the same while its content changes; the version is what
            // makes the picture differ then. It is read after GetMesh, which may have rebuilt the
            // mesh.
            context.picture->items.push_back(
                {&graphic, &mesh, graphic.MeshVersion(), toCanvas, tint, context.firstEdge, context.edgeCount});
        });
    }

    // Moves the origin to a whole number of pixels from the screen rectangle's corner, which need
    // not itself lie at a whole unit. At 2 pixels per unit and an edge of -100.25, 10.1 is 220.7
    // pixels away, rounds to 221 and becomes 10.25. Matrices in the world, or whose axes are not
    // of unit length along x and y, are left alone.
    Matrix4 Snapped(Matrix4 matrix) const {
        if (root.Mode() == CanvasMode::World || matrix.columns[0].x != 1 || matrix.columns[1].y != 1) return matrix;
        const auto snap = [this](float value, float edge) {
            return edge + std::round((value - edge) * pixelsPerUnit) / pixelsPerUnit;
        };
        matrix.columns[3].x = snap(matrix.columns[3].x, screen.x);
        matrix.columns[3].y = snap(matrix.columns[3].y, screen.y);
        return matrix;
    }

    /// False when nothing can show through it.
    bool AddMask(const Mask& mask, Context& context) {
        const Vector4 &right = context.toCanvas.columns[0], &up = context.toCanvas.columns[1];
        // Zero when the matrix flattens the mask to a line, negative when it mirrors it. Mirroring
        // turns the outline's direction round, and reversing the corners below restores it.
        const float handedness = right.x * up.y - right.y * up.x;
        const Rect rect = mask.GetRect()->LocalRect();
        // Static to keep its memory from mask to mask; nothing refers to it after the call.
        static std::vector<Vector2> outline;
        mask.TraceOutline(outline);
        if (handedness == 0 || rect.width <= 0 || rect.height <= 0 || outline.size() < 3) return false;
        for (Vector2& corner : outline) corner = context.toCanvas.TransformPoint(Vector3(corner)).XY();
        if (handedness < 0) std::ranges::reverse(outline);

        std::vector<ClipEdge>& edges = context.picture->edges;
        const auto first = static_cast<uint32_t>(edges.size());
        // An item names one unbroken run of edges, so the outer masks' edges are repeated ahead of
        // the new ones. Within an outer mask of edges 0 to 3, an inner one of four corners appends
        // eight: its run starts at 4 and counts 8. Earlier runs stay untouched for the items that
        // already use them.
        for (uint32_t i = 0; i < context.edgeCount; ++i) edges.push_back(edges[context.firstEdge + i]);
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vector2 from = outline[i], to = outline[(i + 1) % outline.size()];
            // A level or upright edge passes 0, a slanted one the width of a pixel in canvas
            // units, such as 0.5 at 2 pixels per unit.
            edges.push_back(ClipEdge::Along(from, to, from.x == to.x || from.y == to.y ? 0 : 1 / pixelsPerUnit));
        }
        context.firstEdge = first;
        context.edgeCount = static_cast<uint32_t>(edges.size()) - first;
        // Taken from this mask's rectangle alone, not cut by the windows above. It serves to skip
        // what is far away; the exact clipping is left to the edges.
        context.window = BoundsOf(rect, context.toCanvas);
        return true;
    }

    Canvas& root;
    Rect screen;
    float pixelsPerUnit;
};

/// Glyphs placed before the atlas started afresh are void, so the walk is repeated until one leaves it alone.
void Paint() {
    if (!Graphics::Gathers()) return;  // a capture paints in between
    Layers& layers = Layers::Shared();
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    for (int walk = 0; walk < MostWalks; ++walk) {
        // Both atlases count their restarts in this one number, so a restart of the colour atlas
        // is noticed here as well.
        const uint32_t generation = atlas.Generation();
        layers.BeginWalk();
        for (Canvas* canvas : Canvas::All())
            if (canvas->IsRoot()) Walk(*canvas).Run();
        // The last walk allowed is kept as it is. Leaving before the event matters, since raising
        // it calls for another walk to follow.
        if (atlas.Generation() == generation || walk + 1 == MostWalks) break;
        atlas.onRebuilt.Raise();
    }
    // Batching waits until the walks are over, so pictures that are walked again cost no batching.
    layers.Batch();
}

const FrameSystem paint(FramePhase::Layout, 100, Paint);
const OnCapture catchUp(Paint);

}  // namespace

// Measures every graphic below this canvas that has a rectangle, asking for its mesh at the
// present scale, and passes the sums to the layers of this root. Graphics with empty meshes count
// as items too, so the item count is an upper bound.
void Canvas::KeepRoomToGrow() const {
    CanvasRoom everyPart;
    std::vector<std::pair<const Texture*, const Material*>> looks;
    for (const Ref<Graphic>& graphic : Owner()->GetComponentsInChildren<Graphic>(true)) {
        if (!graphic->GetRect()) continue;
        const CanvasMesh& mesh = graphic->GetMesh(ScaleFactor());
        ++everyPart.items;
        everyPart.vertices += mesh.vertices.size();
        everyPart.indices += mesh.indices.size();
        everyPart.largestVertices = std::max(everyPart.largestVertices, mesh.vertices.size());
        everyPart.largestIndices = std::max(everyPart.largestIndices, mesh.indices.size());
        const std::pair<const Texture*, const Material*> look{graphic->MainTexture().get(),
                                                              graphic->GetMaterial().get()};
        // Counts distinct pairs: three icons of one texture and material and a fourth of another
        // texture make two looks.
        if (std::ranges::find(looks, look) == looks.end()) looks.push_back(look);
    }
    everyPart.looks = looks.size();
    Layers::Shared().KeepRoomToGrow(*this, everyPart);
}
