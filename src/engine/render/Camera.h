#pragma once

#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Shapes.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

NAMED_ENUM(ClearMode, uint8_t, Sky, Color, Depth, Nothing);

/// Draws the layers of its culling mask into a part of the screen, or into a texture. The enabled
/// `ImageEffect`s of its object then work on the picture. See `DrawListener` for the hooks.
///
/// A viewport point has x and y from 0 to 1 across the camera's viewport; a screen point has them in pixels from the
/// screen's bottom left. The z of both is the distance in front of the camera.
class Camera : public Component {
public:
    /// Before even the first of the game's components, which look for cameras when they are created.
    static constexpr int orderKey = -400;

    static void Describe(Type<Camera>& type);

    /// The first enabled camera whose object is tagged "MainCamera"; empty when there is none.
    static Ref<Camera> Main();
    /// The camera that is drawing; empty outside the drawing hooks.
    static Ref<Camera> Current();
    /// The enabled cameras, in the order they were enabled.
    static const std::vector<Ref<Camera>>& All();

    bool Sees(int layer) const { return cullingMask.Has(layer); }

    bool ClearsColor() const { return clearMode == ClearMode::Sky || clearMode == ClearMode::Color; }

    /// The viewport in pixels of the target or the screen.
    PixelRect Pixels() const;
    float Aspect() const;

    /// World space to the camera's, which looks along +z. The object's scale does not count.
    Matrix4 View() const;
    /// The camera's space to GL's clip space.
    Matrix4 Projection() const;
    /// Stands in for the projection that the fields describe; nothing brings that one back.
    void SetProjection(std::optional<Matrix4> matrix) { customProjection = matrix; }

    Vector3 WorldToViewport(Vector3 point) const;
    Vector3 ViewportToWorld(Vector3 point) const;
    Vector3 WorldToScreen(Vector3 point) const { return ViewportToScreen(WorldToViewport(point)); }
    Vector3 ViewportToScreen(Vector3 point) const;
    Vector3 ScreenToViewport(Vector3 point) const;
    /// From the near plane through that point.
    Ray ViewportRay(Vector2 point) const;
    Ray ScreenRay(Vector2 point) const;

    /// The height of what the camera sees at that distance.
    float ViewHeight(float distance) const;
    /// What transparent things are sorted by.
    float SortDistance(Vector3 point) const;

    float depth = 0;  ///< cameras draw in ascending order of this
    LayerMask cullingMask;
    ClearMode clearMode = ClearMode::Sky;
    Color background{0, 0, 0, 1};  ///< also stands in for a missing sky
    Rect viewport{0, 0, 1, 1};
    bool orthographic = false;
    float orthographicSize = 5;  ///< half the view's height
    float fieldOfView = 60;      ///< vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    RenderTexturePtr target;  ///< of the `ColorDepth` format; null for the screen

private:
    friend class CameraPass;

    void OnActivate() override;
    void OnDeactivate() override;

    static void SetCurrent(Ref<Camera> camera);

    std::optional<Matrix4> customProjection;
};

/// A component beside a camera that reworks its picture. Several run in the order of the object's components.
class ImageEffect : public Component {
public:
    /// Must fill all of `destination`. Both have the size of the camera's viewport.
    virtual void OnImageRendered(RenderTexture& source, RenderTexture& destination) = 0;

    /// Whether the shaders need the global texture "_CameraDepth" while the effect runs.
    virtual bool NeedsDepth() const { return false; }

    /// An effect that only draws over the picture may do so here and return true; a camera that fills its whole
    /// target then asks this first, which spares it setting the picture aside and the effect copying it back.
    /// `target` shows what `picture` holds: they are the same texture, but for the window, which cannot be sampled.
    virtual bool DrawOver(const RenderTexture& picture, RenderTexture& target) {
        (void)picture, (void)target;
        return false;
    }
    /// Whether `DrawOver` samples the picture; if not, it reads the picture only through `Painter::Copy`, which the
    /// window allows, and is spared a copy of it there.
    virtual bool SamplesThePicture() const { return true; }
};
