/*
 * Keeps the list of enabled cameras and turns points between world, viewport and screen space.
 * Activation appends a camera to the list and deactivation erases it, so the order of enabling
 * settles which one is found when several carry the main tag. The conversions build on each other:
 * the pixel rectangle gives the aspect, the aspect shapes the projection, and the projection with
 * the owner's position and rotation places points. Nothing is cached here, so a changed field,
 * target or screen size counts from the next call.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/render/Frustum.h"
#include "engine/render/LayerMaskCodec.h"
#include "engine/scene/Reflection.h"

namespace {

constexpr std::string_view mainTag = "MainCamera";

std::vector<Ref<Camera>> enabledCameras;
Ref<Camera> drawingCamera;

int ToPixel(float fraction, int size) { return Math::RoundToInt(Math::Clamp01(fraction) * size); }

}  // namespace

REGISTER_COMPONENT(Camera, Component);
REGISTER_COMPONENT(ImageEffect, Component);

void Camera::Describe(Type<Camera>& type) {
    type.Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearMode", &Camera::clearMode)
        .Field("background", &Camera::background)
        .Field("viewport", &Camera::viewport)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Order(orderKey);
}

Ref<Camera> Camera::Main() {
    for (const Ref<Camera> camera : enabledCameras)
        if (camera->Owner()->Tag() == mainTag) return camera;
    return {};
}

Ref<Camera> Camera::Current() { return drawingCamera; }

void Camera::SetCurrent(Ref<Camera> camera) { drawingCamera = camera; }

const std::vector<Ref<Camera>>& Camera::All() { return enabledCameras; }

void Camera::OnActivate() { enabledCameras.emplace_back(this); }

void Camera::OnDeactivate() { std::erase(enabledCameras, Ref<Camera>(this)); }

PixelRect Camera::Pixels() const {
    const int width = target ? target->Width() : Screen::Width();
    const int height = target ? target->Height() : Screen::Height();
    // Both edges are rounded and then subtracted, so viewports that meet share an edge: on 101
    // pixels, two halves split at 0.5 get widths that add up to 101.
    const int left = ToPixel(viewport.x, width);
    const int bottom = ToPixel(viewport.y, height);
    return {left, bottom, std::max(0, ToPixel(viewport.Max().x, width) - left),
            std::max(0, ToPixel(viewport.Max().y, height) - bottom)};
}

float Camera::Aspect() const {
    const PixelRect pixels = Pixels();
    return static_cast<float>(std::max(1, pixels.width)) / std::max(1, pixels.height);
}

Matrix4 Camera::View() const { return ViewFrom(Owner()->Position(), Owner()->Rotation()); }

Matrix4 Camera::Projection() const {
    // Replaces the fields here alone: `ViewHeight` and `SortDistance` go on reading them.
    if (customProjection) return *customProjection;
    if (!orthographic) return Matrix4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
    const float halfWidth = orthographicSize * Aspect();
    return Matrix4::Orthographic(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
}

Vector3 Camera::WorldToViewport(Vector3 point) const {
    const Vector3 local = Owner()->InverseTransformDirection(point - Owner()->Position());
    const Vector4 clip = Projection() * Vector4(local, 1);
    // A point level with a perspective camera's eye has no place in the picture. Behind the eye w
    // is negative and mirrors x and y, so callers must look at the sign of z.
    if (clip.w == 0) return {0, 0, local.z};
    return {(clip.x / clip.w + 1) / 2, (clip.y / clip.w + 1) / 2, local.z};
}

Vector3 Camera::ViewportToWorld(Vector3 point) const {
    // At a known depth each axis can be solved for alone, which is far more exact than inverting the matrix.
    const Matrix4 projection = Projection();
    const Vector4 onAxis = projection * Vector4(0, 0, point.z, 1);
    // Needs a projection in which x and y affect neither w nor each other. With an orthographic
    // half width of 10 the column's x is 0.1 and w is 1, so 0.75 gives 0.5 / 0.1 = 5.
    const Vector3 local(((point.x * 2 - 1) * onAxis.w - onAxis.x) / projection.columns[0].x,
                        ((point.y * 2 - 1) * onAxis.w - onAxis.y) / projection.columns[1].y, point.z);
    return Owner()->Position() + Owner()->TransformDirection(local);
}

Vector3 Camera::ViewportToScreen(Vector3 point) const {
    const PixelRect pixels = Pixels();
    return {pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height, point.z};
}

Vector3 Camera::ScreenToViewport(Vector3 point) const {
    const PixelRect pixels = Pixels();
    return {(point.x - pixels.x) / std::max(1, pixels.width), (point.y - pixels.y) / std::max(1, pixels.height),
            point.z};
}

Ray Camera::ViewportRay(Vector2 point) const {
    const Vector3 start = ViewportToWorld(Vector3(point, nearClip));
    // Taken between two depths, so that orthographic rays come out parallel and perspective ones
    // fan out.
    return {start, (ViewportToWorld(Vector3(point, farClip)) - start).Normalized()};
}

Ray Camera::ScreenRay(Vector2 point) const { return ViewportRay(ScreenToViewport(Vector3(point)).XY()); }

float Camera::ViewHeight(float distance) const {
    return 2 * (orthographic ? orthographicSize : distance * std::tan(fieldOfView / 2 * Math::DegToRad));
}

float Camera::SortDistance(Vector3 point) const {
    const Vector3 offset = point - Owner()->Position();
    return orthographic ? Vector3::Dot(offset, Owner()->Forward()) : offset.Length();
}
