/*
 * Picks the brightest sun and spot light for one camera, fits the sun's shadow map to what that
 * camera sees, and hands the results to the shaders as global values. The constructor settles the
 * lights, the spot's cone and the shadow view, and `GroupOf` tests renderers against them.
 * `Publish` with a shadow map has to come before `Publish` with a group, which reads
 * `hasShadowMap`. `Withdraw` comes last and takes the map out of the globals.
 */
#include "engine/render/Lighting.h"

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {

// Texels along one side, indexed by the sun's `shadowResolution`. `FitShadows` halves them at
// quality level 0, so 2048 becomes 1024.
constexpr int shadowMapSizes[] = {1280, 2048, 3072};
/// How far toward the sun, beyond the covered ball, things still cast shadows into it.
constexpr float casterReachMetres = 100;
/// The last part of the shadow distance, in which shadows fade out.
constexpr float shadowFadeShare = 0.25f;
/// The ball grows in steps, or shadow edges would crawl whenever the field of view changes.
constexpr float radiusStepMetres = 4;
/// Around what the camera sees, in texels of the shadow map: the filter's reach and the lift off surfaces.
constexpr float casterMarginTexels = 4;
/// The fill light, as a share of the sun's, and how far it is turned from straight opposite, so that it shows facets.
constexpr float fillShare = 0.55f;
constexpr float fillTurnDegrees = 30;
constexpr float spotNearMetres = 0.05f;
/// Of the cone's angle: where a spot light begins to fade toward its rim.
constexpr float spotCoreShare = 0.5f;

const PropertyId cameraForwardId = "uCameraForward", ambientId = "uAmbient", sunColorId = "uSunColor",
                 toSunId = "uToSun", toFillId = "uToFill", fogColorId = "uFogColor", fogRampId = "uFogRamp",
                 skyFogColorId = "_FogColor", shadowMapId = "uShadowMap", shadowRampId = "uShadowRamp",
                 spotPlaceId = "uSpotPlace", spotAxisId = "uSpotAxis", spotColorId = "uSpotColor",
                 spotRampId = "uSpotRamp";

/// The factor and the summand that take `zeroAt` to 0 and `oneAt` to 1.
Vector2 Ramp(float zeroAt, float oneAt) {
    // Equal ends would divide by zero; the zero vector makes the ramp 0 everywhere.
    if (zeroAt == oneAt) return {};
    return Vector2(1, -zeroAt) / (oneAt - zeroAt);
}

// Takes the full angle from rim to rim, as `spotAngle` holds it.
float HalfAngleCosine(float degrees) { return std::cos(degrees / 2 * Math::DegToRad); }

}  // namespace

const PropertyId& Lighting::ShadowsKeyword() {
    static const PropertyId keyword = "SHADOWS";
    return keyword;
}

const PropertyId& Lighting::SpotKeyword() {
    static const PropertyId keyword = "SPOT";
    return keyword;
}

Lighting::Lighting(const Camera& camera)
    : camera(camera),
      sun(Light::Brightest(LightType::Sun, camera.cullingMask)),
      spot(Light::Brightest(LightType::Spot, camera.cullingMask)),
      eye(camera.Owner()->Position()),
      forward(camera.Owner()->Forward()) {
    if (spot)
        spotCone.emplace(Matrix4::Perspective(spot->spotAngle, 1, spotNearMetres, spot->range) *
                         ViewFrom(spot->Owner()->Position(), spot->Owner()->Rotation()));
    // `FitShadows` reads `eye`, `forward` and `sun`, so they must be set by now. It also divides
    // by the shadow distance, which therefore has to be above zero.
    if (sun && sun->shadows && Environment::Current().shadowDistance > 0) shadows = FitShadows();
}

Lighting::ShadowView Lighting::FitShadows() const {
    const float reach = Environment::Current().shadowDistance;
    // Only the view's width is fitted: its far top and bottom are sky and underground.
    const float nearCorner = camera.ViewHeight(0) * camera.Aspect() / 2;
    const float farCorner = camera.ViewHeight(reach) * camera.Aspect() / 2;
    // The depth on the camera's axis that is equally far from the near and the far corner. With
    // reach 40 and corners 0 and 20 it is (40 + 400 / 40) / 2 = 25, and both corners are 25 away.
    // For a very wide view it would pass the reach, so it is capped there.
    const float along = std::min(reach, (reach + (farCorner * farCorner - nearCorner * nearCorner) / reach) / 2);

    const int mapSize = shadowMapSizes[ToInt(sun->shadowResolution)] / (Graphics::QualityLevel() > 0 ? 1 : 2);
    ShadowView view{.center = eye + forward * along, .mapSize = mapSize};
    // A distance of 25 becomes ceil(25 / 4) * 4 = 28.
    view.radius = std::ceil(std::hypot(reach - along, farCorner) / radiusStepMetres) * radiusStepMetres;

    // The map moves by whole texels, so that edges stand still under a moving camera.
    const Matrix4 sunView = ViewFrom(Vector3::Zero, sun->Owner()->Rotation());
    const Vector3 middle = sunView.TransformPoint(view.center);
    // With radius 32 and 1280 texels, a texel is 64 / 1280 = 0.05 metres, and an x of 10.03 snaps
    // to 10.05. `sunView` turns about the world's origin, so the grid does not depend on where the
    // camera is.
    const float texel = 2 * view.radius / view.mapSize;
    const float x = Math::Round(middle.x / texel) * texel;
    const float y = Math::Round(middle.y / texel) * texel;
    const float nearest = middle.z - view.radius - casterReachMetres, farthest = middle.z + view.radius;
    view.viewProjection =
        Matrix4::Orthographic(x - view.radius, x + view.radius, y - view.radius, y + view.radius, nearest, farthest) *
        sunView;

    const Rect seen = SeenAcrossTheSun(sunView, reach);
    const float margin = texel * (casterMarginTexels + std::abs(sun->shadowBias));
    const float left = std::max(seen.Min().x - margin, x - view.radius);
    const float right = std::min(seen.Max().x + margin, x + view.radius);
    const float bottom = std::max(seen.Min().y - margin, y - view.radius);
    const float top = std::min(seen.Max().y + margin, y + view.radius);
    view.seenTexels = {0, 0, mapSize, mapSize};
    // Written as a negation, so that NaN ends up here too. The whole map is then used for casters
    // and reading.
    if (!(left < right && bottom < top)) {
        view.casterViewProjection = view.viewProjection;
        return view;
    }
    view.casterViewProjection = Matrix4::Orthographic(left, right, bottom, top, nearest, farthest) * sunView;
    const auto texels = [&](float from, float to, float mapStart) {
        // Rounded outward, so that a texel covered in part counts. With texels of 0.05, a stretch
        // from 0.12 to 0.31 spans 2.4 to 6.2, which gives first 2 and width 5.
        const int first = std::clamp(static_cast<int>(std::floor((from - mapStart) / texel)), 0, mapSize);
        const int last = std::clamp(static_cast<int>(std::ceil((to - mapStart) / texel)), first, mapSize);
        return std::pair(first, last - first);
    };
    std::tie(view.seenTexels.x, view.seenTexels.width) = texels(left, right, x - view.radius);
    std::tie(view.seenTexels.y, view.seenTexels.height) = texels(bottom, top, y - view.radius);
    return view;
}

// The cut view is convex, so its eight corners are enough to find the extremes. Depth along the
// sun's rays is dropped.
Rect Lighting::SeenAcrossTheSun(const Matrix4& sunView, float reach) const {
    const Matrix4 toWorld = (camera.Projection() * camera.View()).Inverse();
    const auto unproject = [&](float x, float y, float z) {
        const Vector4 point = toWorld * Vector4(x, y, z, 1);
        return point.XYZ() / point.w;
    };
    Vector2 low(INFINITY, INFINITY), high(-INFINITY, -INFINITY);
    const auto include = [&](Vector3 world) {
        const Vector3 across = sunView.TransformPoint(world);
        low = {std::min(low.x, across.x), std::min(low.y, across.y)};
        high = {std::max(high.x, across.x), std::max(high.y, across.y)};
    };
    // Each edge of the view from its near corner to its far one, cut where shadows end.
    for (const float x : {-1.f, 1.f}) {
        for (const float y : {-1.f, 1.f}) {
            const Vector3 near = unproject(x, y, -1), far = unproject(x, y, 1);
            const float nearDepth = Vector3::Dot(near - eye, forward), farDepth = Vector3::Dot(far - eye, forward);
            include(near);
            // With corners at depths 1 and 201 and a reach of 41, the cut lies 40 / 200 = 0.2 of
            // the way out.
            include(Vector3::Lerp(near, far, Math::InverseLerp(nearDepth, farDepth, reach)));
        }
    }
    return Rect::FromCorners(low, high);
}

// Reads `sun` unchecked: call it only while `Shadows()` holds a value, which implies a sun.
bool Lighting::CastsShadow(const Renderer& renderer) const {
    const int layer = renderer.Owner()->Layer();
    return renderer.castShadows && camera.Sees(layer) && sun->Reaches(layer);
}

DrawGroup Lighting::GroupOf(const Renderer& renderer, const Bounds& bounds) const {
    const SceneObject& object = *renderer.Owner();
    DrawGroup group{.sortingOrder = renderer.sortingOrder, .distance = camera.SortDistance(bounds.Center())};
    group.sunlit = sun && sun->Reaches(object.Layer());
    group.spotlit = spot && spot->Reaches(object.Layer()) && spotCone->Touches(bounds);
    // Both distance tests count: the ball bulges past the shadow distance, so a box can touch it
    // and still lie wholly where shadows have faded out.
    group.shadowed = shadows && group.sunlit && renderer.receiveShadows &&
                     Vector3::Distance(bounds.ClosestPoint(shadows->center), shadows->center) < shadows->radius &&
                     NearestDepth(bounds) < Environment::Current().shadowDistance;
    const auto& probes = Environment::Current().probes;
    if (probes && renderer.useLightProbes && !object.IsStatic()) group.ambientTint = probes->TintAt(bounds.Center());
    return group;
}

// The centre's depth less the box's half size along the view. With forward (0.6, 0, -0.8) and
// extents (1, 2, 3) that half size is 0.6 + 0 + 2.4 = 3, so a centre at depth 10 gives 7. Negative
// when the box reaches behind the eye.
float Lighting::NearestDepth(const Bounds& bounds) const {
    return Vector3::Dot(bounds.Center() - eye, forward) -
           Vector3::Dot(bounds.Extents(), Vector3::Max(forward, -forward));
}

void Lighting::Publish(RenderTexturePtr shadowMap) {
    PropertySet& globals = ShaderGlobals();
    globals.SetVector(cameraForwardId, {forward, 0});
    const Vector3 sunRays = sun ? sun->Owner()->Forward() : Vector3::Up;
    globals.SetVector(toSunId, {-sunRays, 0});
    globals.SetVector(toFillId,
                      {Quaternion::Euler(0, -fillTurnDegrees, 0) * sunRays.WithY(0).Normalized() * fillShare, 0});
    PublishFog();
    if (spot) PublishSpot();

    // Noted before the move, which leaves `shadowMap` empty.
    hasShadowMap = shadowMap != nullptr;
    globals.SetTexture(shadowMapId, std::move(shadowMap));
    // From here on `shadows` and `sun` are read unchecked, so a map may be passed only when
    // `Shadows()` holds a value.
    if (!hasShadowMap) return;
    const float reach = Environment::Current().shadowDistance;
    // Runs backward: for a reach of 40, Ramp(40, 30) is (-0.1, 4), which gives 1 at 30 metres and
    // 0 at 40.
    const Vector2 fade = Ramp(reach, reach * (1 - shadowFadeShare));
    const float texel = 2 * shadows->radius / shadows->mapSize;
    // The last value is a length in metres: one texel, plus the bias counted in texels.
    globals.SetVector(shadowRampId, {fade.x, fade.y, sun->shadowStrength, texel * (1 + sun->shadowBias)});
}

void Lighting::PublishFog() const {
    const Surroundings& world = Environment::Current();
    const bool skyHasColor = world.sky && world.sky->HasProperty(skyFogColorId);
    const Vector2 ramp = world.fog ? Ramp(world.fogStart, world.fogEnd) : Vector2::Zero;
    ShaderGlobals().SetColor(fogColorId, skyHasColor ? world.sky->GetColor(skyFogColorId) : world.fogColor);
    ShaderGlobals().SetVector(fogRampId, {ramp.x, ramp.y, 0, 0});
}

void Lighting::PublishSpot() const {
    // Cosines fall as the angle grows: a cone of 60 degrees gives 0 at cos 30 = 0.87 and 1 at cos
    // 15 = 0.97.
    const Vector2 rim = Ramp(HalfAngleCosine(spot->spotAngle), HalfAngleCosine(spot->spotAngle * spotCoreShare));
    PropertySet& globals = ShaderGlobals();
    globals.SetVector(spotPlaceId, {spot->Owner()->Position(), 1 / spot->range});
    globals.SetVector(spotAxisId, {spot->Owner()->Forward(), 0});
    globals.SetVector(spotRampId, {rim.x, rim.y, 0, 0});
    globals.SetColor(spotColorId, spot->color * spot->intensity);
}

void Lighting::Publish(const DrawGroup& group) const {
    PropertySet& globals = ShaderGlobals();
    const Vector3 tint = group.ambientTint;
    globals.SetColor(ambientId, Environment::Current().ambient * Color{tint.x, tint.y, tint.z});
    globals.SetColor(sunColorId, sun && group.sunlit ? sun->color * sun->intensity : Color::Black);
    globals.SetKeyword(ShadowsKeyword(), group.shadowed && hasShadowMap);
    globals.SetKeyword(SpotKeyword(), group.spotlit);
}

void Lighting::Withdraw() {
    // Cleared before the default group is published, so that the shadow keyword goes off with it.
    hasShadowMap = false;
    ShaderGlobals().SetTexture(shadowMapId, nullptr);
    Publish(DrawGroup());
}
