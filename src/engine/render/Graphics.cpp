#include "engine/render/Graphics.h"

#include <GLES3/gl3.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPass.h"
#include "engine/render/DebugLines.h"
#include "engine/render/DrawHooks.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatcher.h"
#include "engine/scene/World.h"

namespace {

constexpr int multisampleCount = 4;

const PropertyId timeId = "uTime";

std::optional<bool> multisampling;
RenderTexturePtr frame;
bool frameIsPainted = false;

/// Where the last frame was shown, as `Present` was last told.
struct WindowLayout {
    PixelRect area;
    int width = 0;
    int height = 0;

    bool operator==(const WindowLayout&) const = default;
} shown;
/// The window's own buffers stand for the picture when they are of its size, so that it needs no copy.
RenderTexturePtr window;
/// The context whose window has a depth buffer, which cameras need to draw into it.
unsigned windowDepthContext = 0;
RenderTexture* frameTarget = nullptr;

std::vector<void (*)()>& CapturePreparations() {
    static std::vector<void (*)()> preparations;
    return preparations;
}

const FrameSystem drawing(FramePhase::Draw, 0, Graphics::DrawFrame);
const OnWorldReset forget([] {
    ShaderGlobals() = {};
    DebugLines::Clear();
    frameIsPainted = false;
});

int Samples() { return multisampling.value_or(!GpuContext::IsSoftware()) ? multisampleCount : 1; }

PixelRect WholeScreen() { return {0, 0, Screen::Width(), Screen::Height()}; }

RenderTexture& FrameOfScreenSize() {
    if (!frame || frame->Whole() != WholeScreen() || frame->Samples() != Samples())
        frame = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height(), TargetFormat::ColorDepth, Samples());
    return *frame;
}

bool WindowHasDepth() {
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    GLint bits = 0;
    if (type != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                              &bits);
    return bits > 0;
}

/// The window has depths, is the screen's size and shows all of it. Smoothed edges need a picture to be resolved.
bool WindowFitsTheScreen() {
    return windowDepthContext == GpuContext::Serial() &&
           shown == WindowLayout{WholeScreen(), Screen::Width(), Screen::Height()} && Samples() == 1;
}

/// An effect's depth texture is copied from the picture's depths, which the window may keep in another format.
bool AnEffectNeedsDepth(const std::vector<Ref<Camera>>& cameras) {
    bool needs = false;
    for (const Ref<Camera> camera : cameras)
        if (camera && camera->IsActiveAndEnabled() && !camera->target)
            ForEachEnabled<ImageEffect>(camera->Owner(),
                                        [&](const ImageEffect& effect) { needs |= effect.NeedsDepth(); });
    return needs;
}

/// A frame drawn into the window needs no picture of its own.
RenderTexture& FrameTarget(const std::vector<Ref<Camera>>& cameras) {
    if (!Painter::IsPainting() || !WindowFitsTheScreen() || AnEffectNeedsDepth(cameras)) return FrameOfScreenSize();
    if (!window || window->Whole() != WholeScreen())
        window = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height(), TargetFormat::Window);
    frame.reset();
    return *window;
}

/// Of equal depths the one enabled later draws later. Inserting one by one needs no memory, unlike a stable sort.
const std::vector<Ref<Camera>>& CamerasByDepth() {
    static std::vector<Ref<Camera>> sorted;
    sorted.clear();
    for (const Ref<Camera> camera : Camera::All()) {
        const auto deeper =
            std::ranges::find_if(sorted, [&](Ref<Camera> other) { return other->depth > camera->depth; });
        sorted.insert(deeper, camera);
    }
    return sorted;
}

bool ClearsWholeScreen(Ref<Camera> camera) {
    return !camera->target && camera->ClearsColor() && camera->Pixels() == WholeScreen();
}

void DrawCameras(const std::vector<Ref<Camera>>& cameras, RenderTexture& target) {
    static CameraPass pass;
    if (std::ranges::none_of(cameras, ClearsWholeScreen))
        Painter(target, target.Whole(), Painter::Depth::Tested).Clear(Color::Black);
    for (const Ref<Camera> camera : cameras)
        if (camera && camera->IsActiveAndEnabled() && camera->Pixels().width > 0 && camera->Pixels().height > 0)
            pass.Run(camera, target);
}

void DrawOverlay(RenderTexture& target) {
    constexpr float depthRangePixels = 10000;
    static DrawList list;
    list.Clear();
    for (DrawSource* source : DrawSource::All()) {
        list.Begin({});
        source->SubmitOverlay(list);
    }
    Painter painter(target, target.Whole(), Painter::Depth::Ignored);
    painter.SetViewProjection(
        Matrix4::Orthographic(0, target.Width(), 0, target.Height(), -depthRangePixels, depthRangePixels));
    for (const DrawList::Entry& entry : list.Sorted()) painter.Draw(entry.call);
}

}  // namespace

OnCapture::OnCapture(void (*prepare)()) { CapturePreparations().push_back(prepare); }

void Graphics::SetPainting(bool on) { Painter::SetPainting(on); }

bool Graphics::IsPainting() { return Painter::IsPainting(); }

void Graphics::SetMultisampling(bool on) { multisampling = on; }

void Graphics::DrawFrame() {
    frameIsPainted = Painter::IsPainting();
    Painter::Statistics() = {};
    ShaderGlobals().SetFloat(timeId, Time::Level());
    StaticBatcher::Flush(frameIsPainted);

    const auto& cameras = CamerasByDepth();
    RenderTexture& target = FrameTarget(cameras);
    frameTarget = &target;
    DrawCameras(cameras, target);
    if (Gathers()) DrawOverlay(target);

    Renderer::SettleVisibility();
    DebugLines::Clear();
    RenderTexture::TrimPool();
}

void Graphics::Present(const PixelRect& area, int windowWidth, int windowHeight) {
    if (!GpuContext::Exists()) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (windowDepthContext != GpuContext::Serial() && WindowHasDepth()) windowDepthContext = GpuContext::Serial();
    const WindowLayout layout{area, windowWidth, windowHeight};
    const bool sameLayout = std::exchange(shown, layout) == layout;
    const bool inWindow = frameIsPainted && frameTarget && frameTarget->IsWindow();
    // The depths are undefined once the buffers are swapped.
    if (window) window->SetDepthsClear(false);
    if (inWindow && sameLayout) return;

    // The window changed after the frame was drawn into it, which is then set aside to be shown the new way.
    const RenderTexturePtr drawn = inWindow ? RenderTexture::Temporary(window->Width(), window->Height()) : frame;
    if (inWindow) Painter::Copy(*window, window->Whole(), *drawn);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (!frameIsPainted || area != PixelRect{0, 0, windowWidth, windowHeight}) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!frameIsPainted) return;
    drawn->BindAsSource();
    const bool scaled = area.width != drawn->Width() || area.height != drawn->Height();
    glBlitFramebuffer(0, 0, drawn->Width(), drawn->Height(), area.x, area.y, area.x + area.width, area.y + area.height,
                      GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
}

Bitmap Graphics::Capture() {
    // What was drawn into the window may be gone with the swap, so it is drawn again.
    if (!frameIsPainted || (frameTarget && frameTarget->IsWindow())) {
        const bool wasPainting = Painter::SetPainting(true);
        if (!frameIsPainted)
            for (const auto prepare : CapturePreparations()) prepare();
        DrawFrame();
        Painter::SetPainting(wasPainting);
    }
    Bitmap picture = frameTarget->ReadPixels();
    for (size_t alpha = 3; alpha < picture.bytes.size(); alpha += 4) picture.bytes[alpha] = 255;
    return picture;
}

const DrawStatistics& Graphics::Statistics() { return Painter::Statistics(); }

void Graphics::DrawAhead(MeshPtr mesh, int subMesh, MaterialPtr material, int layer, TexturePtr mainTexture) {
    if (!mesh || !material || !material->GetShader() || subMesh < 0 || subMesh >= mesh->SubMeshCount() ||
        mesh->IndexCount(subMesh) == 0 || !GpuContext::Exists())
        return;
    // The same look asked for again, as each car asks for its own: the code depends on the shader, the states, the
    // kinds of texture and the shape of the vertices, not on which pictures and meshes they are.
    std::vector<CameraPass::AheadDraw>& draws = CameraPass::AheadDraws();
    const auto textured = [](const MaterialPtr& look) { return look->MainTexture() != nullptr; };
    if (std::ranges::any_of(draws, [&](const CameraPass::AheadDraw& draw) {
            return draw.layer == layer && draw.material->GetShader() == material->GetShader() &&
                   textured(draw.material) == textured(material) && draw.mainTexture == mainTexture &&
                   draw.mesh->Shape() == mesh->Shape();
        }))
        return;
    draws.push_back({.mesh = std::move(mesh),
                     .subMesh = subMesh,
                     .material = std::move(material),
                     .layer = layer,
                     .mainTexture = std::move(mainTexture)});
}

void Graphics::Blit(const Texture& source, RenderTexture& destination) {
    const auto* rendered = dynamic_cast<const RenderTexture*>(&source);
    if (rendered && rendered->Whole() == destination.Whole() && destination.Samples() == 1)
        return Painter::Copy(*rendered, rendered->Whole(), destination);
    Painter(destination, destination.Whole(), Painter::Depth::Ignored).Fill(source);
}

void Graphics::Blit(const Texture& source, RenderTexture& destination, const Material& material, int pass) {
    Painter(destination, destination.Whole(), Painter::Depth::Ignored).Fill(source, material, pass);
}
