/*
 * Places each root canvas over the screen or in front of its camera, and turns screen pixels into
 * points on an object's plane and back. Fit works out size, scale and pose from the pixels, the
 * scaler beside the canvas and the camera, and Place writes them to the transform. Frame systems
 * call Fit on the list of active canvases, which activation fills and deactivation empties;
 * changes of mode, camera, match or parent call it at once. Canvases, groups, raycasters and masks
 * also enter themselves in CanvasParts when they are created.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Shape.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(Canvas, Component);
REGISTER_COMPONENT(CanvasScaler, Component);
REGISTER_COMPONENT(CanvasGroup, Component);
REGISTER_COMPONENT(Raycaster, Component);
REGISTER_COMPONENT(Mask, Component);

std::vector<CanvasParts> CanvasParts::table;

namespace {

/// Before any other component, so that those find their rectangles at full size when they are created.
constexpr int CanvasOrder = -400;

std::vector<Canvas*> activeCanvases;

void FitAll() {
    // The index is checked against the size on each pass, so the loop still holds if a Fit makes
    // the list grow, which would invalidate iterators.
    for (size_t i = 0; i < activeCanvases.size(); ++i) activeCanvases[i]->Fit();
}

// Fitting again before layout picks up a screen, scaler or camera that changed after the input
// phase.
const FrameSystem fitForInput(FramePhase::Input, 90, FitAll);
const FrameSystem fitForLayout(FramePhase::Layout, -10, FitAll);

/// Empty for an overlay.
Ref<Camera> ViewerOf(Ref<SceneObject> object) {
    const Ref<Canvas> root = Canvas::RootOf(object);
    if (!root || root->IsOverlay()) return {};
    // A World canvas may have no camera of its own and is then seen by the main one. A Camera
    // canvas without one has already left above, as an overlay.
    return root->GetCamera() ? root->GetCamera() : Camera::Main();
}

}  // namespace

void Canvas::Describe(Type<Canvas>& type) {
    type.Order(CanvasOrder)
        .Field("mode", &Canvas::mode)
        .Field("camera", &Canvas::camera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
}

Ref<Canvas> Canvas::RootOf(Ref<SceneObject> object) {
    Ref<Canvas> root;
    // The walk goes on to the top and overwrites what it found, so the outermost canvas wins over
    // nearer ones.
    for (; object; object = object->Parent())
        if (const Ref<Canvas> canvas = object->GetComponent<Canvas>()) root = canvas;
    return root;
}

const std::vector<Canvas*>& Canvas::All() { return activeCanvases; }

Vector2 Canvas::LocalToScreen(Ref<SceneObject> object, Vector2 local) {
    const Vector3 point = object->TransformPoint(Vector3(local));
    const Ref<Camera> viewer = ViewerOf(object);
    // In an overlay one world unit is one pixel, so the world point is already the answer.
    return viewer ? viewer->WorldToScreen(point).XY() : point.XY();
}

std::optional<Vector2> Canvas::ScreenToLocal(Ref<SceneObject> object, Vector2 pixel) {
    return PlanePoint(*object, RayThrough(object, pixel));
}

Ray Canvas::RayThrough(Ref<SceneObject> object, Vector2 pixel) {
    const Ref<Camera> viewer = ViewerOf(object);
    return viewer ? viewer->ScreenRay(pixel) : Ray{Vector3(pixel)};
}

/// Solves origin + t * direction = position + x * right + y * up by Cramer's rule. Unlike an inverse matrix, this
/// does not mind a z scale of 0.
std::optional<Vector2> Canvas::PlanePoint(const SceneObject& object, const Ray& ray) {
    const Matrix4& toWorld = object.LocalToWorld();
    const Vector3 right = toWorld.columns[0].XYZ(), up = toWorld.columns[1].XYZ();
    const Vector3 acrossUp = Vector3::Cross(up, ray.direction), acrossRight = Vector3::Cross(ray.direction, right);
    const Vector3 toOrigin = ray.origin - toWorld.Position();
    // With right (2, 0, 0), up (0, 2, 0) and direction (0, 0, 1), volume is 4; an origin at (6, 4,
    // -10) from the object then gives (12, 8) / 4 = (3, 2) in its own units.
    const float volume = Vector3::Dot(right, acrossUp);
    // Zero when the ray runs within the plane, or when right and up span no area; the division
    // below needs this check.
    if (volume == 0) return std::nullopt;
    return Vector2(Vector3::Dot(toOrigin, acrossUp), Vector3::Dot(toOrigin, acrossRight)) / volume;
}

void Canvas::SetMode(CanvasMode value) {
    mode = value;
    Fit();
}

void Canvas::SetCamera(Ref<Camera> value) {
    camera = value;
    Fit();
}

// A World canvas without a camera must not get here, as the camera is read unchecked; both callers
// rule that mode out first.
Vector2 Canvas::PixelSize() const {
    if (IsOverlay()) return Screen::Size();
    const PixelRect pixels = camera->Pixels();
    // At least one pixel each way, because Fit divides by the height.
    return Vector2(std::max(1, pixels.width), std::max(1, pixels.height));
}

float Canvas::ScaleFactor() const {
    // A nested canvas answers with its root's scale, as only the root is fitted.
    const Canvas& root = *RootOf(Owner());
    const CanvasScaler* scaler = IfEnabled(root.GetComponent<CanvasScaler>());
    return scaler && root.mode != CanvasMode::World ? scaler->ScaleFor(root.PixelSize()) : 1;
}

void Canvas::Fit() {
    if (mode == CanvasMode::World || !GetRect() || !IsRoot()) return;
    const Vector2 pixels = PixelSize();
    const float scale = ScaleFactor();
    // On 1080 x 1920 pixels, with a 720 x 1280 reference matched by width, scale is 1.5: the
    // rectangle becomes 720 x 1280 units, centred at (540, 960).
    if (IsOverlay()) return Place(pixels / scale, Vector3(pixels / 2), Quaternion(), scale);

    const SceneObject& eye = *camera->Owner();
    // The view is ViewHeight world units high at this distance, so dividing by the pixel height
    // gives world units per pixel, and scale makes that units per canvas unit. A view 10 high over
    // 1920 pixels at scale 1.5 gives 0.0078125, and 1280 canvas units again span 10.
    Place(pixels / scale, eye.Position() + eye.Forward() * planeDistance, eye.Rotation(),
          camera->ViewHeight(planeDistance) / pixels.y * scale);
}

// Writes only the values that differ, so the repeated fits of a frame leave an unchanged canvas
// untouched.
void Canvas::Place(Vector2 size, Vector3 position, Quaternion rotation, float scale) {
    wasFitted = true;
    RectTransform& rect = *GetRect();
    SceneObject& object = *Owner();
    constexpr Vector2 Middle{0.5f, 0.5f};
    // The position passed in is the centre of the view, so the pivot has to be the centre of the
    // rectangle.
    if (rect.Pivot() != Middle) rect.SetPivot(Middle);
    if (rect.Size() != size) {
        rect.SetAnchors(Middle, Middle);
        rect.SetSizeDelta(size);
    }
    if (object.LocalScale() != Vector3::One * scale) object.SetLocalScale(Vector3::One * scale);
    if (object.Rotation() != rotation) object.SetRotation(rotation);
    if (object.Position() != position) object.SetPosition(position);
}

void Canvas::OnCreate() {
    // Must come before Fit, which does nothing without a rectangle.
    Owner()->GetOrAddComponent<RectTransform>();
    CanvasParts::Edit(*Owner()).canvas = this;
    Fit();
}

void Canvas::OnActivate() {
    activeCanvases.push_back(this);
    Fit();
}

void Canvas::OnDeactivate() { std::erase(activeCanvases, this); }

void Canvas::OnParentChanged() {
    if (IsRoot()) return Fit();
    // Clearing the flag makes the reset below happen once, on the move from root to nested. Later
    // moves between parents, and canvases never fitted, keep the layout they have.
    if (!std::exchange(wasFitted, false)) return;
    // It covered the screen as a root; now its parent scales it.
    Owner()->SetLocalScale(Vector3::One);
    Owner()->SetLocalRotation(Quaternion());
    Owner()->SetLocalPosition(Vector3::Zero);
    // Anchored to opposite corners with no offsets, it fills its parent and follows its size.
    GetRect()->SetAnchors(Vector2::Zero, Vector2::One);
    GetRect()->SetOffsets(Vector2::Zero, Vector2::Zero);
}

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
    type.Field("referenceResolution", &CanvasScaler::referenceResolution).Field("match", &CanvasScaler::match);
}

void CanvasScaler::SetMatch(float value) {
    match = value;
    Refit();
}

void CanvasScaler::Refit() {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->Fit();
}

float CanvasScaler::ScaleFor(Vector2 pixels) const {
    // Keeps the divisors below from being zero or negative.
    const Vector2 reference = Vector2::Max(referenceResolution, Vector2::One);
    // A weighted geometric mean of both ratios. For 1440 x 1280 pixels against 720 x 1280 they are
    // 2 and 1: match 0 gives 2, match 1 gives 1, and 0.5 gives about 1.41.
    return std::pow(pixels.x / reference.x, 1 - match) * std::pow(pixels.y / reference.y, match);
}

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void CanvasGroup::OnCreate() { CanvasParts::Edit(*Owner()).group = this; }

void Raycaster::OnCreate() { CanvasParts::Edit(*Owner()).raycaster = this; }

void Mask::Describe(Type<Mask>& type) { type.Field("showGraphic", &Mask::showGraphic); }

void Mask::OnCreate() {
    Owner()->GetOrAddComponent<RectTransform>();
    CanvasParts::Edit(*Owner()).mask = this;
}

void Mask::TraceOutline(std::vector<Vector2>& outline) const {
    // Looked up on each call, so the outline follows whichever graphic the object has at that
    // moment.
    if (const Graphic* graphic = CanvasParts::Of(*Owner()).graphic.Get()) return graphic->TraceOutline(outline);
    Shape().Trace(GetRect()->LocalRect(), 0, outline);
}
