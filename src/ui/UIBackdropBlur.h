#pragma once

#include "engine/core/Enum.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

class ImageCaptured;
class Page;

/// Keeps a small, blurred copy of its camera's picture for a page to show behind itself. It switches itself off after
/// each capture, unless the picture keeps moving.
class UIBackdropBlur : public ImageEffect, public DrawListener {
public:
    /// Whether `radius` is in pixels or in per cent of the picture's larger side.
    NESTED_ENUM(Mode, int32_t, Absolute, Relative);
    NESTED_ENUM(Settings, int32_t, Standard, Smooth, Manual);

    static void Describe(Type<UIBackdropBlur>& type);

    static void SetGlobalTexture(const RenderTexturePtr& texture);
    /// Only if that is the published one.
    static void RemoveGlobalTexture(const RenderTexturePtr& texture);
    static void RemoveGlobalTexture();
    static void SetViewport();
    static void ResetViewport();

    Ref<ImageCaptured> usingImage() const { return imageCaptures.empty() ? nullptr : imageCaptures.back(); }
    void AddUsingImage(Ref<ImageCaptured> image);
    void RemoveUsingImage(Ref<ImageCaptured> image);
    /// Answers whether capture was continuous before.
    bool SetRedrawCapture(bool redraw);

    void OnImageRendered(RenderTexture& source, RenderTexture& destination) override;
    void OnPreRender() override { SetViewport(); }

    Mode mode = Mode::Relative;
    float radius = 2.5f;
    Settings settings = Settings::Standard;
    float downsample = 1;  ///< Absolute: the divisor of the size. Relative: the largest side, in pixels.
    int iterations = 1;
    Rect cropRect{0, 0, 1, 1};
    Rect pixelOffset;
    bool continuous = false;

private:
    void OnCreate() override;
    void OnDeactivate() override { blurMaterial.reset(); }

    bool PrepareMaterial();
    void Capture(const RenderTexture& source);
    RenderTexturePtr Crop(const RenderTexture& source);
    void DeriveSettings(float largerSide);
    RenderTexture& OutputFor(const RenderTexture& cropped, float uncroppedSide) const;
    void Downsample(const RenderTexture& image, RenderTexture& output) const;
    void Blur(RenderTexture& output, float stepScale) const;
    void RunPass(int pass, const RenderTexture& from, RenderTexture& to, Vector4 parameter) const;

    static inline Rect storedRect{0, 0, 1, 1};
    static inline std::weak_ptr<RenderTexture> rtTextureSaved;

    std::vector<Ref<ImageCaptured>> imageCaptures;
    ShaderPtr blurShader;
    MaterialPtr blurMaterial;
};

/// For a camera that draws blurred backdrops into a part of the screen.
class UIBackdropBlurViewport : public Component, public DrawListener {
public:
    void OnPreRender() override { UIBackdropBlur::SetViewport(); }
    void OnPostRender() override { UIBackdropBlur::ResetViewport(); }
};

/// On a page's background image: asks the camera below the page for a blurred copy of its picture.
class ImageCaptured : public Component {
public:
    static void Describe(Type<ImageCaptured>& type);
    void SetContinuous(bool continuous);

    bool includeSelfCanvas = false;
    float blurRadius = 2.2f;
    Ref<Page> page;

private:
    void OnActivate() override;
    void OnBegin() override;
    void OnDeactivate() override;
    void Register();

    Ref<UIBackdropBlur> focusedBlur;
};
