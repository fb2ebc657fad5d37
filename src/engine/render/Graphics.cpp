#include "engine/render/Graphics.h"

#include <GLES3/gl3.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPass.h"
#include "engine/render/DebugLines.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Material.h"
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

RenderTexture& FrameOfScreenSize() {
    const int samples = multisampling.value_or(!GpuContext::IsSoftware()) ? multisampleCount : 1;
    if (!frame || frame->Whole() != PixelRect{0, 0, Screen::Width(), Screen::Height()} || frame->Samples() != samples)
        frame = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height(), TargetFormat::ColorDepth, samples);
    return *frame;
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
    return !camera->target && camera->ClearsColor() && camera->Pixels() == frame->Whole();
}

void DrawCameras(RenderTexture& target) {
    static CameraPass pass;
    const auto& cameras = CamerasByDepth();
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

    RenderTexture& target = FrameOfScreenSize();
    DrawCameras(target);
    if (Gathers()) DrawOverlay(target);

    Renderer::SettleVisibility();
    DebugLines::Clear();
    RenderTexture::TrimPool();
}

void Graphics::Present(const PixelRect& area, int windowWidth, int windowHeight) {
    if (!GpuContext::Exists()) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (!frameIsPainted || area != PixelRect{0, 0, windowWidth, windowHeight}) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!frameIsPainted) return;
    frame->BindAsSource();
    const bool scaled = area.width != frame->Width() || area.height != frame->Height();
    glBlitFramebuffer(0, 0, frame->Width(), frame->Height(), area.x, area.y, area.x + area.width, area.y + area.height,
                      GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
}

Bitmap Graphics::Capture() {
    if (!frameIsPainted) {
        const bool wasPainting = Painter::SetPainting(true);
        for (const auto prepare : CapturePreparations()) prepare();
        DrawFrame();
        Painter::SetPainting(wasPainting);
    }
    Bitmap picture = frame->ReadPixels();
    for (size_t alpha = 3; alpha < picture.bytes.size(); alpha += 4) picture.bytes[alpha] = 255;
    return picture;
}

const DrawStatistics& Graphics::Statistics() { return Painter::Statistics(); }

void Graphics::Blit(const Texture& source, RenderTexture& destination) {
    const auto* rendered = dynamic_cast<const RenderTexture*>(&source);
    if (rendered && rendered->Whole() == destination.Whole() && destination.Samples() == 1)
        return Painter::Copy(*rendered, rendered->Whole(), destination);
    Painter(destination, destination.Whole(), Painter::Depth::Ignored).Fill(source);
}

void Graphics::Blit(const Texture& source, RenderTexture& destination, const Material& material, int pass) {
    Painter(destination, destination.Whole(), Painter::Depth::Ignored).Fill(source, material, pass);
}
