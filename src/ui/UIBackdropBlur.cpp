/*
 * Makes the blurred picture that a page shows behind itself. `ImageCaptured` finds the camera
 * drawn below its page, puts a `UIBackdropBlur` on it and joins its list; the last image in that
 * list decides the radius and whose page receives the result. When the camera's picture arrives,
 * it is cropped, shrunk and blurred into the page's `rtTexture`, while the picture itself passes
 * on unchanged. Shaders find the texture and the rectangle it covers through global values.
 * `storedRect` is shared by all instances and, once a capture is done, is in shares of the whole
 * screen or target.
 */
#include "ui/UIBackdropBlur.h"

#include "engine/canvas/Canvas.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Reflection.h"
#include "ui/PageHooks.h"
#include "ui/PageMgr.h"

REGISTER_COMPONENT(UIBackdropBlur, Component);
REGISTER_COMPONENT(UIBackdropBlurViewport, Component);
REGISTER_COMPONENT(ImageCaptured, Component);

namespace {

constexpr Rect Whole{0, 0, 1, 1};
// These are pass indices in the blur shader and must follow the order of its passes.
constexpr int BlurPass = 0, DownsamplePass = 1, CropPass = 2;

/// The radius in pixels that one iteration may cover.
constexpr float StandardReach = 36, SmoothReach = 6;
/// Each iteration steps so many times further than the one before.
constexpr float StepGrowth = 3;

/// A rectangle in shares of a size, with its edges moved onto pixels.
Rect Snapped(const Rect& shares, Vector2 size) {
    // With a width of 100 pixels, 0.333 becomes 33 / 100 = 0.33. Points outside the picture are
    // pulled to its edge.
    const auto snap = [size](Vector2 point) {
        return Vector2(Math::Round(Math::Clamp01(point.x) * size.x) / size.x,
                       Math::Round(Math::Clamp01(point.y) * size.y) / size.y);
    };
    return Rect::FromCorners(snap(shares.Min()), snap(shares.Max()));
}

Vector2 SizeOf(const Texture& texture) { return Vector2(texture.Width(), texture.Height()); }
float LargerSide(const Texture& texture) { return std::max(texture.Width(), texture.Height()); }
Vector4 BothWays(Vector2 offset) { return {offset.x, offset.y, -offset.x, -offset.y}; }
Vector4 AsVector(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }
void PublishRect(const Rect& rect) { ShaderGlobals().SetVector("_UIBackdropBlurRect", AsVector(rect)); }

Rect CurrentViewport() {
    const Ref<Camera> camera = Camera::Current();
    return camera ? Snapped(camera->viewport, camera->target ? SizeOf(*camera->target) : Screen::Size()) : Whole;
}

}  // namespace

void UIBackdropBlur::Describe(Type<UIBackdropBlur>& type) {
    type.Field("mode", &UIBackdropBlur::mode)
        .Field("radius", &UIBackdropBlur::radius)
        .Field("settings", &UIBackdropBlur::settings)
        .Field("downsample", &UIBackdropBlur::downsample)
        .Field("iterations", &UIBackdropBlur::iterations)
        .Field("cropRect", &UIBackdropBlur::cropRect)
        .Field("pixelOffset", &UIBackdropBlur::pixelOffset);
}

// Where the picture behind a page keeps moving, a single capture would soon be out of date.
void UIBackdropBlur::OnCreate() { continuous = PageOf::RaceRunning() || PageOf::LauncherShown(); }

void UIBackdropBlur::SetGlobalTexture(const RenderTexturePtr& texture) {
    // Null is refused and leaves the published texture as it was.
    if (!texture) return Log::Error("Use RemoveGlobalTexture");
    // Held weakly, so this record alone does not keep a closed page's texture alive.
    rtTextureSaved = texture;
    ShaderGlobals().SetTexture("_UIBackdropBlurTex", texture);
    ShaderGlobals().SetKeyword("UIBACKDROPBLUR_SET", true);
}

void UIBackdropBlur::RemoveGlobalTexture(const RenderTexturePtr& texture) {
    // A page that closes late must not take down the texture that a newer page has published
    // since.
    if (texture == rtTextureSaved.lock()) RemoveGlobalTexture();
}

void UIBackdropBlur::RemoveGlobalTexture() {
    ShaderGlobals().SetTexture("_UIBackdropBlurTex", nullptr);
    ShaderGlobals().SetKeyword("UIBACKDROPBLUR_SET", false);
}

void UIBackdropBlur::SetViewport() {
    const Rect view = CurrentViewport();
    if (view == Whole) return;
    // Turns `storedRect` into shares of the current camera's viewport. For a viewport with y 0.1
    // and height 0.8, the full rectangle becomes y -0.125 and height 1.25, so the backdrop still
    // lines up with the screen.
    PublishRect({(storedRect.x - view.x) / view.width, (storedRect.y - view.y) / view.height,
                 storedRect.width / view.width, storedRect.height / view.height});
}

void UIBackdropBlur::ResetViewport() { PublishRect(storedRect); }

void UIBackdropBlur::AddUsingImage(Ref<ImageCaptured> image) {
    // An image already in the list keeps its place, so adding it again does not make it the one in
    // use.
    if (std::ranges::count(imageCaptures, image) == 0) imageCaptures.push_back(image);
}

// When the last image leaves, the effect stops. Otherwise the image now at the end takes over with
// its own radius.
void UIBackdropBlur::RemoveUsingImage(Ref<ImageCaptured> image) {
    std::erase(imageCaptures, image);
    if (!usingImage()) return SetEnabled(false);
    radius = usingImage()->blurRadius;
    // A new capture would show that page behind itself.
    if (continuous || !usingImage()->includeSelfCanvas) SetEnabled(true);
}

// Switching continuous capture off does not stop the effect at once: the next painted frame is
// still captured, and then `OnImageRendered` disables it.
bool UIBackdropBlur::SetRedrawCapture(bool redraw) {
    if (redraw) SetEnabled(true);
    return std::exchange(continuous, redraw);
}

void UIBackdropBlur::OnImageRendered(RenderTexture& source, RenderTexture& destination) {
    const bool isReady = PrepareMaterial();
    if (isReady) Capture(source);
    // The copy is made even when the shader is missing, because the camera's picture would
    // otherwise not reach `destination`.
    Graphics::Blit(source, destination);
    // A frame that is not painted captures nothing, so the one capture waits for a frame that is.
    if (!isReady || !usingImage() || (!continuous && Painter::IsPainting())) SetEnabled(false);
}

// The shader is looked up once and kept, while `OnDeactivate` drops the material, so this makes a
// new one when needed. A missing or unsupported shader leaves no material, and the caller then
// switches the effect off.
bool UIBackdropBlur::PrepareMaterial() {
    if (!blurShader) blurShader = Shader::Find("Hidden/UIBackdropBlur/Blur");
    if (!blurShader) {
        Log::Info("UIBackdropBlur UI: Shader reference missing");
    } else if (!blurShader->IsSupported()) {
        Log::Info("UIBackdropBlur UI: Shader not supported");
    } else if (!blurMaterial) {
        blurMaterial = std::make_shared<Material>(blurShader);
    }
    return blurMaterial != nullptr;
}

void UIBackdropBlur::Capture(const RenderTexture& source) {
    // Null means that no crop was needed and the source is used directly. `cut` must outlive the
    // blur steps, as `cropped` may refer to it.
    const RenderTexturePtr cut = Crop(source);
    const RenderTexture& cropped = cut ? *cut : source;
    const Rect view = CurrentViewport();
    // `Crop` left shares of this camera's picture; here they become shares of the whole. With a
    // viewport at y 0.1 and height 0.8, a crop at y 0.5 and height 0.5 ends up at y 0.5 and height
    // 0.4.
    storedRect = {view.x + storedRect.x * view.width, view.y + storedRect.y * view.height,
                  view.width * storedRect.width, view.height * storedRect.height};
    PublishRect(storedRect);

    DeriveSettings(LargerSide(cropped));
    // `OutputFor` reads the page of the image in use, so there must be one.
    if (!usingImage()) return;
    RenderTexture& output = OutputFor(cropped, LargerSide(source));
    Downsample(cropped, output);
    // The factor converts the radius into shares of the cropped picture's larger side: from pixels
    // in absolute mode, from per cent of the uncropped side in relative mode. The 100 cancels the
    // one in `Blur`.
    if (iterations >= 1 && radius > 0)
        Blur(output, (mode == Mode::Absolute ? 100 : LargerSide(source)) / LargerSide(cropped));
}

RenderTexturePtr UIBackdropBlur::Crop(const RenderTexture& source) {
    const Vector2 size = SizeOf(source);
    // The offset is in pixels and is added as shares: 10 pixels of 1000 add 0.01.
    storedRect = Snapped({cropRect.x + pixelOffset.x / size.x, cropRect.y + pixelOffset.y / size.y,
                          cropRect.width + pixelOffset.width / size.x, cropRect.height + pixelOffset.height / size.y},
                         size);
    if (storedRect == Whole) return nullptr;
    const auto cut = RenderTexture::Temporary(std::max(1, Math::RoundToInt(storedRect.width * size.x)),
                                              std::max(1, Math::RoundToInt(storedRect.height * size.y)));
    RunPass(CropPass, source, *cut, AsVector(storedRect));
    return cut;
}

void UIBackdropBlur::DeriveSettings(float largerSide) {
    // These limits hold for manual settings too; the rest is worked out anew at each capture and
    // overwrites the fields.
    radius = std::max(radius, 0.f);
    downsample = std::max(downsample, 1.f);
    iterations = std::max(iterations, 0);
    if (settings == Settings::Manual) return;

    const bool isRelative = mode == Mode::Relative;
    if (radius <= 0) {
        // Both values mean full size: `OutputFor` caps the infinite one at a scale of 1.
        downsample = isRelative ? Math::Infinity : 1;
        iterations = 0;
        return;
    }
    const float pixels = isRelative ? largerSide * radius / 100 : radius;
    const float reach = settings == Settings::Standard ? StandardReach : SmoothReach;
    // A stronger blur gets more iterations. In relative mode a side of 1920 and a radius of 2.5
    // give 48 pixels; Standard needs floor(1.08) + 1 = 2 iterations, so `spread` is 9 and the
    // larger side becomes 1920 * 9 / 48 = 360.
    iterations = pixels < reach ? 1 : Math::FloorToInt(std::log(pixels) / std::log(reach)) + 1;
    const auto spread = static_cast<float>(std::pow(StepGrowth, iterations));
    downsample = isRelative ? largerSide * spread / pixels : std::max(1.f, pixels / spread);
}

RenderTexture& UIBackdropBlur::OutputFor(const RenderTexture& cropped, float uncroppedSide) const {
    const float scale = mode == Mode::Absolute ? 1 / downsample : std::min(1.f, downsample / uncroppedSide);
    // The result is never larger than the cropped picture and never below one pixel.
    const auto scaled = [scale](int length) { return Math::Clamp(Math::RoundToInt(scale * length), 1, length); };
    const int width = scaled(cropped.Width()), height = scaled(cropped.Height());

    RenderTexturePtr& output = usingImage()->page->rtTexture;
    // The page owns the texture, and captures of the same size draw into it again.
    if (!output || output->Width() != width || output->Height() != height) {
        output = std::make_shared<RenderTexture>(width, height);
        SetGlobalTexture(output);
    }
    return *output;
}

void UIBackdropBlur::Downsample(const RenderTexture& image, RenderTexture& output) const {
    const int axis = image.Width() > image.Height() ? 0 : 1;
    int halvings = 0;
    // Counts the halvings until the longer side is no larger than the output's: from 1920 to 360
    // it takes three, by way of 960 and 480 to 240.
    for (int length = SizeOf(image)[axis]; length > SizeOf(output)[axis]; length /= 2) ++halvings;

    const auto quarter = [this](const RenderTexture& from, RenderTexture& to) {
        RunPass(DownsamplePass, from, to, BothWays({1.f / from.Width(), 1.f / from.Height()}));
    };
    const RenderTexture* current = &image;
    RenderTexturePtr held;
    // Each round does two halvings at once. In that example one round gives 480, and the single
    // halving left is done by the plain copy to 360.
    for (; halvings > 2; halvings -= 2) {
        auto smaller = RenderTexture::Temporary(std::max(1, current->Width() / 4), std::max(1, current->Height() / 4));
        quarter(*current, *smaller);
        // The former texture is released only now, because `*current` was being read from it until
        // here.
        held = std::move(smaller);
        current = held.get();
    }
    halvings == 2 ? quarter(*current, output) : Graphics::Blit(*current, output);
}

void UIBackdropBlur::Blur(RenderTexture& output, float stepScale) const {
    const auto between = RenderTexture::Temporary(output.Width(), output.Height());
    const Vector2 size = SizeOf(output);
    // Offsets are shares of width and height, so the shorter side's share is enlarged to cover the
    // same number of pixels: 360 by 180 gives (1, 2).
    const Vector2 aspect = size.x > size.y ? Vector2(1, size.x / size.y) : Vector2(size.y / size.x, 1);
    for (int i = 0; i < iterations; ++i) {
        // The last iteration takes the full step, a third of the radius, and each earlier one a
        // third of the next: with two iterations, 1/3 and 1.
        const float step = radius / (100 * StepGrowth) * std::pow(StepGrowth, i - (iterations - 1.f)) * stepScale;
        // Each iteration is turned a little, which rounds off the square that two passes make.
        const float angle = i * (Math::Pi / 4) / iterations;
        const Vector2 offset = Vector2(std::sin(angle), std::cos(angle)) * step;
        RunPass(BlurPass, output, *between, BothWays(Vector2::Scale(offset, aspect)));
        // The second pass runs at right angles to the first and brings the result back into
        // `output`, ready for the next iteration.
        RunPass(BlurPass, *between, output, BothWays(Vector2::Scale({offset.y, -offset.x}, aspect)));
    }
}

void UIBackdropBlur::RunPass(int pass, const RenderTexture& from, RenderTexture& to, Vector4 parameter) const {
    blurMaterial->SetVector("_Parameter", parameter);
    Graphics::Blit(from, to, *blurMaterial, pass);
}

void ImageCaptured::Describe(Type<ImageCaptured>& type) {
    type.Field("includeSelfCanvas", &ImageCaptured::includeSelfCanvas).Field("blurRadius", &ImageCaptured::blurRadius);
}

// A new page gets its camera only after its children were activated, so the first time this waits for `OnBegin`.
void ImageCaptured::OnActivate() {
    if (page) Register();
}

void ImageCaptured::OnBegin() {
    page = Owner()->GetComponentInParent<Page>();
    Register();
}

void ImageCaptured::Register() {
    if (!page || !page->canvas) return Log::Error("Where is canvas?");
    const Ref<Camera> own = page->canvas->GetCamera();
    // Only cameras below this depth qualify. `includeSelfCanvas` raises it by 1, so the page's own
    // camera at depth 2 passes 2 < 3. A canvas without a camera accepts any depth.
    const float limit = own ? own->depth + (includeSelfCanvas ? 1 : 0) : Math::Infinity;
    Ref<Camera> below;
    // Picks the highest camera under the limit, and on equal depth the later one. Cameras that
    // draw into a texture are passed over, as they are not on the screen.
    for (const Ref<Camera> camera : Camera::All())
        if (!camera->target && camera->depth < limit && (!below || camera->depth >= below->depth)) below = camera;
    if (!below) return;

    // Images above the same camera share one effect; enabling it asks for a fresh capture.
    focusedBlur = below->Owner()->GetOrAddComponent<UIBackdropBlur>();
    focusedBlur->SetEnabled(true);
    focusedBlur->radius = blurRadius;
    focusedBlur->AddUsingImage(this);
}

void ImageCaptured::OnDeactivate() {
    // The effect may already be gone together with its camera.
    if (focusedBlur) focusedBlur->RemoveUsingImage(this);
}

void ImageCaptured::SetContinuous(bool continuous) {
    if (focusedBlur) focusedBlur->SetRedrawCapture(continuous);
}
