/*
 * Gives drawable textures their GL storage and framebuffers, and keeps a pool of temporaries for
 * reuse. Create sets the storage up at first use, called from each bind, read or copy. A
 * multisampled target is drawn into a renderbuffer of its own, and unresolved remembers that the
 * texture lags behind it; Resolve copies the colours across before they are sampled, read or
 * moved. The pool holds one pointer to each temporary, so a use count of 1 marks it as free.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/GpuContext.h"
#include "engine/scene/Scenes.h"

namespace {

// Counted in calls of TrimPool: a texture that is not asked for again passes the limit on the
// 121st.
constexpr int idleFramesKept = 120;

struct PooledTexture {
    RenderTexturePtr texture;
    int idleFrames = 0;
    // The value of scenesFreed at the last request; while the two are equal, no scenes have been
    // freed since.
    int askedInScenes = 0;
};

std::vector<PooledTexture> pool;

/// The scenes' effects ask for the same pictures again and again, a boost's blur a minute apart, in frames that must
/// not allocate: a colour temporary asked for since the scenes were last freed waits for their end, and goes with
/// them, before the next scenes ask for theirs. Depths follow their camera's size and shadows their quality, so an
/// idle one is one that was left behind.
bool WaitsForTheScenes(const PooledTexture& entry) { return entry.texture->Format() == TargetFormat::Color; }

int scenesFreed = 0;
const OnScenesFreed freeWithScenes([] {
    ++scenesFreed;
    std::erase_if(pool, [](const PooledTexture& entry) { return entry.texture.use_count() == 1; });
});

// ColorDepth is not among them: its texture holds colours, and its depths lie in a renderbuffer.
bool HoldsDepth(TargetFormat format) { return format == TargetFormat::Depth || format == TargetFormat::Shadow; }

GLenum StorageOf(TargetFormat format) {
    if (format == TargetFormat::Shadow) return GL_DEPTH_COMPONENT16;
    return format == TargetFormat::Depth ? GL_DEPTH_COMPONENT24 : GL_RGBA8;
}

/// Puts the framebuffer bindings back: a texture may be made or resolved in the middle of drawing into another.
class BindingsKept {
public:
    // Create and AttachTexture bind GL_FRAMEBUFFER, which sets the draw and the read binding at
    // once, so both are saved.
    BindingsKept() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    }
    ~BindingsKept() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    }

private:
    GLint draw = 0;
    GLint read = 0;
};

void AttachBuffer(GpuHandle& buffer, GLenum attachment, GLenum storage, const RenderTexture& owner) {
    buffer.Ensure();
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Id());
    // GL takes 0 for ordinary storage: 4 samples stay 4, 1 becomes 0.
    const int samples = owner.Samples() > 1 ? owner.Samples() : 0;
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, owner.Width(), owner.Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Id());
}

// The rectangles are equal and the filter is GL_NEAREST because GL takes no other filter for
// depths and does not scale a multisampled source.
void CopyWhole(GLuint from, GLuint to, const Texture& size, GLbitfield buffers) {
    const BindingsKept kept;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size.Width(), size.Height(), 0, 0, size.Width(), size.Height(), buffers, GL_NEAREST);
}

}  // namespace

// Sizes below 1 are raised because glTexStorage2D refuses them.
RenderTexture::RenderTexture(int width, int height, TargetFormat format, int samples)
    : Texture(std::max(1, width), std::max(1, height)), format(format), samples(samples) {
    // GL filters a depth texture only through a comparison.
    if (format == TargetFormat::Depth) SetFilter(TextureFilter::Point);
}

RenderTexturePtr RenderTexture::Temporary(int width, int height, TargetFormat format) {
    for (auto& [texture, idleFrames, askedInScenes] : pool) {
        if (texture.use_count() > 1 || texture->format != format) continue;
        // Repeats the constructor's clamp, or a request for 0 by 5 would not match the 1 by 5
        // texture made for it.
        if (texture->Width() != std::max(1, width) || texture->Height() != std::max(1, height)) continue;
        idleFrames = 0;
        askedInScenes = scenesFreed;
        // The last user may have changed the filter.
        if (format != TargetFormat::Depth) texture->SetFilter(TextureFilter::Bilinear);
        return texture;
    }
    return pool.emplace_back(std::make_shared<RenderTexture>(width, height, format), 0, scenesFreed).texture;
}

void RenderTexture::TrimPool() {
    // A texture still held outside ages too; erasing its entry drops only the pool's pointer, and
    // the holder keeps the texture.
    for (PooledTexture& entry : pool) ++entry.idleFrames;
    std::erase_if(pool, [](const PooledTexture& entry) {
        return entry.idleFrames > idleFramesKept && (entry.askedInScenes != scenesFreed || !WaitsForTheScenes(entry));
    });
}

Bitmap RenderTexture::ReadPixels() const {
    Bitmap bitmap;
    ReadPixels(bitmap);
    return bitmap;
}

void RenderTexture::ReadPixels(Bitmap& into) const {
    if (into.width != Width() || into.height != Height() || into.format != PixelFormat::Rgba)
        into = Bitmap(Width(), Height());
    if (!GpuContext::Exists()) {
        std::ranges::fill(into.bytes, uint8_t{0});
        return;
    }
    BindAsSource();
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, into.bytes.data());
}

void RenderTexture::Bind() const {
    Resolve();
    glBindTexture(GL_TEXTURE_2D, handle.Id());
    ApplyOptions();
}

void RenderTexture::BindAsTarget() {
    Create();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, DrawFramebuffer());
    // Multisampled drawing reaches the renderbuffer and not the texture, so the next Resolve has
    // to copy.
    unresolved = samples > 1;
}

void RenderTexture::BindAsSource() const {
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, IsWindow() ? 0 : framebuffer.Id());
}

void RenderTexture::MoveColorsTo(RenderTexture& other) {
    Resolve();
    other.Create();
    handle.Swap(other.handle);
    // Sampling options are stored in the GL texture, which has just changed owner, so each side
    // must apply its own again.
    optionsStale = other.optionsStale = true;
    const BindingsKept kept;
    // A framebuffer keeps the texture it was given before the swap, so both are attached anew.
    AttachTexture();
    other.AttachTexture();
}

void RenderTexture::CopyDepthTo(RenderTexture& other) {
    Create();
    other.Create();
    CopyWhole(DrawFramebuffer(), other.framebuffer.Id(), *this, GL_DEPTH_BUFFER_BIT);
    other.depthsClear = false;
}

void RenderTexture::Create() const {
    if (IsWindow() || !framebuffer.Ensure()) return;
    depthsClear = false;
    const BindingsKept kept;
    CreateTexture();
    AttachTexture();
    if (samples > 1) {
        sampledFramebuffer.Ensure();
        glBindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer.Id());
        AttachBuffer(sampledColors, GL_COLOR_ATTACHMENT0, GL_RGBA8, *this);
    }
    // Goes to the framebuffer bound last: the multisampled one if there is one, otherwise the one
    // that AttachTexture bound. The sample count matches the colours either way, as GL demands.
    if (format == TargetFormat::ColorDepth) AttachBuffer(depthBuffer, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, *this);
}

void RenderTexture::CreateTexture() const {
    handle.Ensure();
    glBindTexture(GL_TEXTURE_2D, handle.Id());
    glTexStorage2D(GL_TEXTURE_2D, 1, StorageOf(format), Width(), Height());
    if (format == TargetFormat::Shadow)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    optionsStale = true;
}

void RenderTexture::AttachTexture() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
    const GLenum attachment = HoldsDepth(format) ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, handle.Id(), 0);
}

void RenderTexture::Resolve() const {
    Create();
    if (unresolved) CopyWhole(sampledFramebuffer.Id(), framebuffer.Id(), *this, GL_COLOR_BUFFER_BIT);
    unresolved = false;
}

unsigned RenderTexture::DrawFramebuffer() const {
    if (IsWindow()) return 0;
    return samples > 1 ? sampledFramebuffer.Id() : framebuffer.Id();
}
