#pragma once

#include <optional>

#include "engine/core/Enum.h"
#include "engine/render/Forward.h"
#include "engine/scene/RectTransform.h"

/// A camera canvas without a camera is drawn as an overlay: over every camera, with one world unit to the pixel.
NAMED_ENUM(CanvasMode, uint8_t, Overlay, Camera, World);

/// The root of a tree of graphics. It keeps its rectangle over the screen and draws what is below it in tree order.
/// Below another canvas it only gives its subtree a switch and, if asked, a sorting order of its own.
class Canvas : public Component {
public:
    static void Describe(Type<Canvas>& type);

    /// The outermost canvas at or above an object; empty when there is none.
    static Ref<Canvas> RootOf(Ref<SceneObject> object);
    /// The active ones, oldest first.
    static const std::vector<Canvas*>& All();

    /// Where a point of the object's own space shows, in screen pixels.
    static Vector2 LocalToScreen(Ref<SceneObject> object, Vector2 local);
    /// The point of the object's plane under a screen pixel; none when the plane is seen edge on or has no extent.
    static std::optional<Vector2> ScreenToLocal(Ref<SceneObject> object, Vector2 pixel);
    /// The two halves of `ScreenToLocal`, for trying many objects of one canvas.
    static Ray RayThrough(Ref<SceneObject> object, Vector2 pixel);
    static std::optional<Vector2> PlanePoint(const SceneObject& object, const Ray& ray);

    bool IsRoot() const { return RootOf(Owner()).Get() == this; }
    CanvasMode Mode() const { return mode; }
    void SetMode(CanvasMode value);
    Ref<Camera> GetCamera() const { return camera; }
    void SetCamera(Ref<Camera> value);
    bool IsOverlay() const { return mode == CanvasMode::Overlay || (mode == CanvasMode::Camera && !camera); }

    /// Among the canvases of one camera, a higher order is drawn later and touched first.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    /// A nested canvas that sorts by itself also escapes the masks above it.
    bool OverrideSorting() const { return overrideSorting; }

    /// Screen pixels to a canvas unit.
    float ScaleFactor() const;
    /// Of a root canvas, for a display that shows more of itself as it goes on, as a race's does after its start: keeps
    /// room for four times what it last drew, and for twice what it would draw with every part shown, however many are
    /// hidden now. Builds the meshes of its hidden pictures.
    void KeepRoomToGrow() const;
    /// Brings a root's rectangle in line with the screen, its scaler and its camera. Runs by itself every frame.
    void Fit();

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnParentChanged() override;

private:
    Vector2 PixelSize() const;
    void Place(Vector2 size, Vector3 position, Quaternion rotation, float scale);

    CanvasMode mode = CanvasMode::Camera;
    Ref<Camera> camera;
    float planeDistance = 100;
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool wasFitted = false;
};

/// Scales the canvas beside it so that it is as wide, or as high, as the reference resolution.
class CanvasScaler : public Component {
public:
    static void Describe(Type<CanvasScaler>& type);

    Vector2 ReferenceResolution() const { return referenceResolution; }
    /// 0 matches the width, 1 the height.
    void SetMatch(float value);

    float ScaleFor(Vector2 pixels) const;

private:
    void Refit();

    Vector2 referenceResolution{720, 1280};
    float match = 0;
};

/// Fades everything below it, and decides whether that can be touched.
class CanvasGroup : public Component {
public:
    static void Describe(Type<CanvasGroup>& type);

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Math::Clamp01(value); }
    bool Interactable() const { return interactable; }
    /// Off, touches pass through to whatever lies behind.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

private:
    void OnCreate() override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// While enabled, the graphics of the canvas beside it take touches. A nested canvas without one follows its parent's.
class Raycaster : public Component {
private:
    void OnCreate() override;
};

/// Cuts what is below it to the outline of its own graphic (convex, at any angle), or to its rectangle.
class Mask : public Component {
public:
    static void Describe(Type<Mask>& type);

    bool ShowsGraphic() const { return showGraphic; }
    void TraceOutline(std::vector<Vector2>& outline) const;

private:
    void OnCreate() override;

    bool showGraphic = true;
};
