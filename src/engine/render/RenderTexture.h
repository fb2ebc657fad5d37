#pragma once

#include "engine/render/Texture.h"

/// A rectangle of whole pixels, from the bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

enum class TargetFormat : uint8_t {
    Color,       ///< no depth buffer: for blits
    ColorDepth,  ///< with a depth buffer: for cameras
    Depth,       ///< sampled as the depth from 0 to 1
    Shadow,      ///< sampled through a depth comparison
    Window,      ///< the window's own colours and depths, which are drawn into and copied from, never sampled
};

/// A texture that cameras and blits draw into.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, TargetFormat format = TargetFormat::Color, int samples = 1);

    /// A bilinear texture from the pool with undefined contents. Dropping the last pointer gives it back.
    static RenderTexturePtr Temporary(int width, int height, TargetFormat format = TargetFormat::Color);
    /// Frees the temporaries that nobody has asked for lately, but for colour ones asked for since the scenes were
    /// last freed, which go with the scenes. Called once a frame.
    static void TrimPool();

    TargetFormat Format() const { return format; }
    int Samples() const { return samples; }
    PixelRect Whole() const { return {0, 0, Width(), Height()}; }

    bool IsWindow() const { return format == TargetFormat::Window; }

    /// Transparent black without a GL context.
    Bitmap ReadPixels() const;
    /// The same into `into`, which keeps its memory when it has this size already.
    void ReadPixels(Bitmap& into) const;

    void Bind() const override;
    /// Makes this what GL draws into. Like the operations below it needs a GL context.
    void BindAsTarget();
    /// Makes the finished colours what GL reads from, as for `Copy`.
    void BindAsSource() const;
    /// Moves the colours into `other`, a `Color` texture of the same size, and leaves these undefined. No pixel is
    /// copied unless they are multisampled.
    void MoveColorsTo(RenderTexture& other);
    /// `other` is a `Depth` texture of the same size.
    void CopyDepthTo(RenderTexture& other);

    /// Whether every depth is still the cleared one. A software rasteriser clears by writing each pixel, so a
    /// clear of depths that nothing has written since is left out.
    bool DepthsAreClear() const { return depthsClear; }
    void SetDepthsClear(bool clear) { depthsClear = clear; }

private:
    void Create() const;
    void CreateTexture() const;
    void AttachTexture() const;
    void Resolve() const;
    unsigned DrawFramebuffer() const;

    TargetFormat format;
    int samples;
    mutable GpuHandle framebuffer{GpuKind::Framebuffer};
    mutable GpuHandle depthBuffer{GpuKind::Renderbuffer};
    mutable GpuHandle sampledFramebuffer{GpuKind::Framebuffer};
    mutable GpuHandle sampledColors{GpuKind::Renderbuffer};
    mutable bool unresolved = false;
    mutable bool depthsClear = false;
};
