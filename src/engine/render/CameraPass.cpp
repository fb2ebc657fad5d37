#include "engine/render/CameraPass.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CullIndex.h"
#include "engine/render/DebugLines.h"
#include "engine/render/DetailGroup.h"
#include "engine/render/DrawHooks.h"
#include "engine/render/Environment.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"

namespace {

const PropertyId cameraPositionId = "uCameraPosition", cameraDepthId = "_CameraDepth", cutoffId = "_Cutoff";

/// From GL's clip space to the coordinates and depths of a texture.
const Matrix4 clipToTexture{{{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1}}};

/// The opaque things, where most of a frame's pixels are shaded, go to the rasteriser in parts, so that its threads
/// shade the first while the game's thread still records the rest; and so do the shadow casters.
constexpr int opaqueParts = 3, casterParts = 2;

bool IsOpaque(const DrawList::Entry& entry) { return entry.queue <= DrawQueue::lastOpaque; }

/// Parts of about equal counts, each handed over once drawn. A few things are not worth the rasteriser's waking.
void DrawInParts(std::span<const DrawList::Entry> entries, int parts, const auto& draw) {
    constexpr size_t fewestInAPart = 16;
    parts = static_cast<int>(std::min(static_cast<size_t>(parts), entries.size() / fewestInAPart));
    if (parts < 2) {
        std::ranges::for_each(entries, draw);
        return;
    }
    for (size_t part = 1, from = 0; part <= static_cast<size_t>(parts); ++part) {
        const size_t to = entries.size() * part / static_cast<size_t>(parts);
        std::for_each(entries.begin() + from, entries.begin() + to, draw);
        Painter::HandOver();
        from = to;
    }
}

/// Whether every pass writes whole colours, whatever was there before.
bool Overwrites(const Shader& shader) {
    return std::ranges::all_of(
        shader.passes, [](const auto& pass) { return pass.state.blend == BlendMode::Off && pass.state.colorWrite; });
}

/// The sky fills what the opaque things leave, so clearing the colours first changes no pixel when those things
/// overwrite what they cover. In a software rasteriser a clear costs a write of every pixel.
bool SkyFillsTheRest(const Camera& camera, std::span<const DrawList::Entry> entries) {
    const MaterialPtr& sky = Environment::Current().sky;
    if (!sky || camera.clearMode != ClearMode::Sky || !sky->GetShader() || !Overwrites(*sky->GetShader())) return false;
    const auto opaque = std::span(entries.begin(), std::ranges::partition_point(entries, IsOpaque));
    return std::ranges::all_of(
        opaque, [](const DrawList::Entry& entry) { return Overwrites(*entry.call.material->GetShader()); });
}

void PublishDepth(RenderTexture& target, PixelRect area) {
    const RenderTexturePtr depths = RenderTexture::Temporary(target.Width(), target.Height(), TargetFormat::Depth);
    if (Painter::IsPainting()) target.CopyDepthTo(*depths);
    const Vector2 texel(1.f / target.Width(), 1.f / target.Height());
    ShaderGlobals().SetTexture(cameraDepthId, depths);
    ShaderGlobals().SetTextureScale(cameraDepthId, Vector2::Scale(Vector2(area.width, area.height), texel));
    ShaderGlobals().SetTextureOffset(cameraDepthId, Vector2::Scale(Vector2(area.x, area.y), texel));
}

/// The window cannot be sampled, so an effect that samples it gets a copy.
void ApplyToTheWindow(ImageEffect& effect, RenderTexture& window) {
    const RenderTexturePtr source = RenderTexture::Temporary(window.Width(), window.Height());
    Painter::Copy(window, window.Whole(), *source);
    if (!effect.DrawOver(*source, window)) effect.OnImageRendered(*source, window);
}

/// The usual case costs no copy: the effect draws over the target, or reads its old colours and writes new ones.
void ApplyToWhole(ImageEffect& effect, RenderTexture& target) {
    if (target.IsWindow() && effect.SamplesThePicture()) return ApplyToTheWindow(effect, target);
    if (effect.DrawOver(target, target)) return;
    const RenderTexturePtr source = RenderTexture::Temporary(target.Width(), target.Height());
    if (Painter::IsPainting()) target.MoveColorsTo(*source);
    try {
        effect.OnImageRendered(*source, target);
    } catch (...) {
        Graphics::Blit(*source, target);
        throw;
    }
}

void ApplyToArea(ImageEffect& effect, RenderTexture& target, PixelRect area) {
    const RenderTexturePtr source = RenderTexture::Temporary(area.width, area.height);
    const RenderTexturePtr result = RenderTexture::Temporary(area.width, area.height);
    Painter::Copy(target, area, *source);
    effect.OnImageRendered(*source, *result);
    Painter(target, area, Painter::Depth::Ignored).Fill(*result);
}

}  // namespace

void CameraPass::Run(Ref<Camera> camera, RenderTexture& frame) {
    const Ref<SceneObject> object = camera->Owner();
    const RenderTexturePtr ownTarget = camera->target;
    RenderTexture& target = ownTarget ? *ownTarget : frame;

    Camera::SetCurrent(camera);
    ForEachEnabled<DrawListener>(object, std::mem_fn(&DrawListener::OnPreRender));
    if (camera) Cull(*camera);
    TellVisibleRenderers(camera);
    if (camera && Graphics::Gathers()) Draw(*camera, target);
    ForEachEnabled<DrawListener>(object, std::mem_fn(&DrawListener::OnPostRender));
    if (camera) ApplyEffects(camera, target);
    Camera::SetCurrent({});
}

void CameraPass::Cull(const Camera& camera) {
    DetailGroup::SelectAllFor(camera);
    CullIndex::Cull(camera.cullingMask, Frustum(camera.Projection() * camera.View()), visible);
}

void CameraPass::TellVisibleRenderers(Ref<Camera> camera) {
    const auto isLive = [](Ref<Renderer> renderer) { return renderer && renderer->IsActiveAndEnabled(); };
    for (const Ref<Renderer> renderer : visible) {
        if (!camera || !isLive(renderer)) continue;
        const Ref<SceneObject> object = renderer->Owner();
        renderer->MarkSeen();
        if (object && renderer->HasDrawListeners())
            ForEachEnabled<DrawListener>(object, [&](DrawListener& listener) { listener.OnWillDraw(*camera); });
    }
    std::erase_if(visible, std::not_fn(isLive));
    Painter::Statistics().visibleRenderers += static_cast<int>(visible.size());
}

void CameraPass::Draw(const Camera& camera, RenderTexture& target) {
    Lighting lighting(camera);
    const bool shadowed = Collect(camera, lighting);
    ShaderGlobals().SetVector(cameraPositionId, {camera.Owner()->Position(), 1});
    const RenderTexturePtr shadowMap = shadowed ? DrawShadowMap(camera, lighting) : nullptr;
    const bool hasShadowMap = shadowMap != nullptr;
    lighting.Publish(shadowMap);

    Painter painter(target, camera.Pixels(), Painter::Depth::Tested);
    painter.SetViewProjection(camera.Projection() * camera.View());
    // Not in the shadow map, whose casters' vertices cost so little that the test would take what it spares.
    painter.LeaveOutFacingAway();
    if (shadowed) painter.SetShadowMatrix(clipToTexture * lighting.Shadows()->viewProjection);
    const auto entries = list.Sorted();
    const bool clearsColor = camera.ClearsColor() && !SkyFillsTheRest(camera, entries);
    if (camera.clearMode != ClearMode::Nothing)
        painter.Clear(clearsColor ? std::optional(camera.background) : std::nullopt);
    DrawCollected(camera, lighting, entries, painter);
    if (!camera.target) DrawAhead(camera, lighting, hasShadowMap, target);
    lighting.Withdraw();
}

bool CameraPass::Collect(const Camera& camera, const Lighting& lighting) {
    list.Clear();
    bool shadowed = false;
    for (const Ref<Renderer> renderer : visible) {
        const DrawGroup group = lighting.GroupOf(*renderer, renderer->WorldBounds());
        shadowed |= group.shadowed;
        list.Begin(group);
        renderer->Submit(camera, list);
    }
    for (DrawSource* source : DrawSource::All()) {
        list.Begin({});
        source->Submit(camera, list);
    }
    DebugLines::Submit(camera, list);
    return shadowed;
}

RenderTexturePtr CameraPass::DrawShadowMap(const Camera& camera, const Lighting& lighting) {
    const Lighting::ShadowView& view = *lighting.Shadows();
    const Frustum frustum(view.casterViewProjection);
    casters.Clear();
    Renderer::EnabledByLayer().ForEachIn(camera.cullingMask, [&](Renderer* renderer, Renderer::BoundsCopy& copy) {
        if (frustum.Touches(Renderer::CulledBounds(*renderer, copy)) && !renderer->hiddenByDetail &&
            lighting.CastsShadow(*renderer) && renderer->HasOpaqueMaterial())
            renderer->Submit(camera, casters);
    });

    const auto entries = casters.Sorted();
    const ShaderPtr solid = Shader::Find("Engine/Shadow Caster");
    const ShaderPtr cutout = Shader::Find("Engine/Shadow Caster (Cutout)");
    if (entries.empty() || !solid || !cutout) return nullptr;

    RenderTexturePtr map = RenderTexture::Temporary(view.mapSize, view.mapSize, TargetFormat::Shadow);
    Painter painter(*map, map->Whole(), Painter::Depth::Tested);
    painter.SetViewProjection(view.viewProjection);
    // Whole, which a software rasteriser does tile by tile; a part would be filled pixel by pixel.
    painter.Clear(std::nullopt);
    // The casters only where the view reads them: a software rasteriser shades every texel that it is given.
    painter.ClipTo(view.seenTexels);
    DrawInParts(std::span(entries.begin(), std::ranges::partition_point(entries, IsOpaque)), casterParts,
                [&](const DrawList::Entry& entry) {
                    painter.Draw(entry.call, entry.call.material->HasProperty(cutoffId) ? *cutout : *solid);
                });
    return map;
}

void CameraPass::DrawCollected(const Camera& camera, const Lighting& lighting, std::span<const DrawList::Entry> entries,
                               Painter& painter) {
    const auto drawEntry = [&](const DrawList::Entry& entry) {
        lighting.Publish(entry.group);
        painter.Draw(entry.call);
    };
    const auto firstTransparent = std::ranges::partition_point(entries, IsOpaque);
    DrawInParts(std::span(entries.begin(), firstTransparent), opaqueParts, drawEntry);
    // After the opaque things, so that only the pixels they left are shaded.
    if (const MaterialPtr& sky = Environment::Current().sky; sky && camera.clearMode == ClearMode::Sky)
        drawEntry({Painter::CoveringCall(*sky)});
    std::for_each(firstTransparent, entries.end(), drawEntry);
}

namespace {

/// What a scene meant to show later goes with it.
const OnScenesFreed forgetDrawsAhead([] { CameraPass::AheadDraws().clear(); });
const OnWorldReset forgetDrawsAheadAtReset([] { CameraPass::AheadDraws().clear(); });

}  // namespace

std::vector<CameraPass::AheadDraw>& CameraPass::AheadDraws() {
    static std::vector<AheadDraw> draws;
    return draws;
}

void CameraPass::DrawAhead(const Camera& camera, const Lighting& lighting, bool hasShadowMap, RenderTexture& target) {
    static int64_t lastFrame = -1;
    std::vector<AheadDraw>& draws = AheadDraws();
    if (draws.empty() || !Painter::IsPainting() || lastFrame == Time::Frame()) return;
    const auto ahead = std::ranges::find_if(draws, [&](const AheadDraw& draw) { return camera.Sees(draw.layer); });
    if (ahead == draws.end()) return;
    lastFrame = Time::Frame();
    // At the eye, where the near plane clips it whole.
    const Matrix4 point = Matrix4::Compose(camera.Owner()->Position(), Quaternion::Identity, Vector3::Zero);
    lighting.Publish(DrawGroup{.shadowed = ahead->withShadows});
    // All of its triangles go to the driver, which builds the code for them before it clips them away.
    Painter painter(target, camera.Pixels(), Painter::Depth::Tested);
    painter.SetViewProjection(camera.Projection() * camera.View());
    painter.Draw({.mesh = ahead->mesh.get(),
                  .material = ahead->material.get(),
                  .model = point,
                  .subMesh = ahead->subMesh,
                  .indexCount = ahead->mesh->IndexCount(ahead->subMesh),
                  .mainTexture = ahead->mainTexture.get()});
    if (hasShadowMap && !std::exchange(ahead->withShadows, true)) return;
    draws.erase(ahead);
}

void CameraPass::ApplyEffects(Ref<Camera> camera, RenderTexture& target) {
    const PixelRect area = camera->Pixels();
    ForEachEnabled<ImageEffect>(camera->Owner(), [&](ImageEffect& effect) {
        if (effect.NeedsDepth()) PublishDepth(target, area);
        area == target.Whole() ? ApplyToWhole(effect, target) : ApplyToArea(effect, target, area);
        ShaderGlobals().SetTexture(cameraDepthId, nullptr);
    });
}
