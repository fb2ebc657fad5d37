/*
 * Finds the object under a pixel by walking each root canvas's tree in draw order along one ray.
 * The state gathered on the way down is passed by value, so what one object changes reaches its
 * descendants but not its siblings. A graphic replaces the best hit when its height is not lower,
 * which lets later ones win ties. The result is the graphic's own object; finding a handler above
 * it is left to the caller.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Layout.h"
#include "engine/render/Camera.h"

namespace {

/// Orders graphics as they are drawn. Among equals, the one visited later is on top.
struct Height {
    float cameraDepth = -Math::Infinity;
    int sortingOrder = 0;

    // Members compare in order: depth 1 with order 0 beats depth 0 with order 50. Overlays get
    // infinite depth.
    auto operator<=>(const Height&) const = default;
};

class Probe {
public:
    explicit Probe(Vector2 pixel) : pixel(pixel) {}

    void Search(const Canvas& canvas) {
        const Ref<Camera> camera = canvas.GetCamera() ? canvas.GetCamera() : Camera::Main();
        if (!canvas.IsOverlay() &&
            (!camera || !Rect{0, 0, 1, 1}.Contains(camera->ScreenToViewport(Vector3(pixel)).XY())))
            return;
        ray = Canvas::RayThrough(canvas.Owner(), pixel);
        Visit(*canvas.Owner(), {{canvas.IsOverlay() ? Math::Infinity : camera->depth, canvas.SortingOrder()}});
    }

    Ref<SceneObject> Hit() const { return hit; }

private:
    struct Context {
        Height height;
        bool takesTouches = false;
        bool isMasked = false;
        bool isMaskedOut = false;
    };

    void Visit(const SceneObject& object, Context context) {
        const CanvasParts parts = CanvasParts::Of(object);
        if (const Canvas* canvas = parts.canvas.Get()) {
            if (!canvas->Enabled()) return;
            // The new context drops both mask flags, so a canvas with its own sorting escapes the
            // masks above it.
            if (canvas->OverrideSorting())
                context = {{context.height.cameraDepth, canvas->SortingOrder()}, context.takesTouches};
        }
        if (parts.raycaster) context.takesTouches = parts.raycaster->Enabled();
        if (const CanvasGroup* group = IfEnabled(parts.group); group && !group->BlocksRaycasts()) return;
        if (const Mask* mask = IfEnabled(parts.mask)) {
            context.isMasked = true;
            // Once outside a mask, always outside for inner masks; the walk still goes on, for a
            // nested canvas may escape.
            context.isMaskedOut = context.isMaskedOut || !IsInside(*mask);
        }
        if (parts.graphic && context.takesTouches && !context.isMaskedOut) Try(*parts.graphic, context.height);

        const auto amongRows = parts.layoutGroup && context.isMasked ? Canvas::PlanePoint(object, ray) : std::nullopt;
        for (const auto& child : object.OwnedChildren())
            if (child->ActiveSelf() && !(amongRows && IsFar(*child, *amongRows))) Visit(*child, context);
    }

    static bool IsFar(const SceneObject& row, Vector2 point) {
        // A 600 by 100 row is skipped beyond 1280 + 700 = 1980 units from the point.
        const float reach = FarRowUnits + (row.GetRect() ? row.GetRect()->Width() + row.GetRect()->Height() : 0);
        return (row.LocalPosition().XY() - point).SqrLength() > reach * reach;
    }

    bool IsInside(const Mask& mask) const {
        const std::optional<Vector2> point = Canvas::PlanePoint(*mask.Owner(), ray);
        if (!point || !mask.GetRect()->LocalRect().Contains(*point)) return false;
        static std::vector<Vector2> outline;
        mask.TraceOutline(outline);
        return Encloses(outline, *point);
    }

    void Try(const Graphic& graphic, Height height) {
        // Strictly lower heights lose, so an equal one visited later replaces the hit.
        if (!graphic.RaycastTarget() || graphic.IsCulled() || height < hitHeight) return;
        const std::optional<Vector2> point = Canvas::PlanePoint(*graphic.Owner(), ray);
        if (!point || !graphic.IsHitAt(*point)) return;
        hit = graphic.Owner();
        hitHeight = height;
    }

    Vector2 pixel;
    Ray ray;
    Ref<SceneObject> hit;
    Height hitHeight;
};

}  // namespace

Ref<SceneObject> EventSystem::Raycast(Vector2 pixel) {
    Probe probe(pixel);
    // Nested canvases are reached from their root, with the context they inherit.
    for (const Canvas* canvas : Canvas::All())
        if (canvas->IsRoot()) probe.Search(*canvas);
    return probe.Hit();
}
