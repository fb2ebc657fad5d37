#include "engine/render/ImageEffects.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/scene/Reflection.h"

namespace {

/// The passes of both effects' shaders.
enum Pass { ShrinkPass, BlurPass, CombinePass };

constexpr int shrinkFactor = 4;

const PropertyId stepId = "_Step", thresholdId = "_Threshold", intensityId = "_Intensity", focusId = "_Focus";

/// How the shrinking pass reads the picture: sampled, or halved by a copy first, which the window allows too.
enum class Reading { Sampled, Copied };

/// Into the mean of each 4 x 4 pixels.
void Shrink(const RenderTexture& source, RenderTexture& small, Material& material, Reading reading) {
    if (reading == Reading::Sampled) {
        material.SetVector(stepId, {1.f / source.Width(), 1.f / source.Height(), 0, 0});
        return Graphics::Blit(source, small, material, ShrinkPass);
    }
    // The copy holds the mean of each 2 x 2, and the pass samples the middles of 2 x 2 of those.
    const RenderTexturePtr half = RenderTexture::Temporary(small.Width() * 2, small.Height() * 2);
    Painter::Copy(source, source.Whole(), *half);
    material.SetVector(stepId, {0.5f / half->Width(), 0.5f / half->Height(), 0, 0});
    Graphics::Blit(*half, small, material, ShrinkPass);
}

RenderTexturePtr SmallBlurredCopy(const RenderTexture& source, Material& material, float radius, Reading reading) {
    RenderTexturePtr small = RenderTexture::Temporary(source.Width() / shrinkFactor, source.Height() / shrinkFactor);
    const RenderTexturePtr between = RenderTexture::Temporary(small->Width(), small->Height());
    Shrink(source, *small, material, reading);
    material.SetVector(stepId, {radius * source.Height() / source.Width(), 0, 0, 0});
    Graphics::Blit(*small, *between, material, BlurPass);
    material.SetVector(stepId, {0, radius, 0, 0});
    Graphics::Blit(*between, *small, material, BlurPass);
    return small;
}

/// The combining pass blends over the picture, which is cheaper than sampling both pictures. `destination` may be
/// `source` itself, or else holds a plain copy of it.
void Combine(const RenderTexture& source, RenderTexture& destination, Material& material, float radius, bool copy,
             Reading reading) {
    const RenderTexturePtr blurred = SmallBlurredCopy(source, material, radius, reading);
    if (copy) Graphics::Blit(source, destination);
    Graphics::Blit(*blurred, destination, material, CombinePass);
}

}  // namespace

REGISTER_COMPONENT(Bloom, ImageEffect);
REGISTER_COMPONENT(DepthOfField, ImageEffect);

void Bloom::Describe(Type<Bloom>& type) {
    type.Field("threshold", &Bloom::threshold).Field("intensity", &Bloom::intensity).Field("radius", &Bloom::radius);
    type.Operation("SetEnabled", &Bloom::SetEnabled);
}

void Bloom::OnImageRendered(RenderTexture& source, RenderTexture& destination) { Glow(source, destination, true); }

bool Bloom::DrawOver(const RenderTexture& picture, RenderTexture& target) {
    Glow(picture, target, false);
    return true;
}

void Bloom::Glow(const RenderTexture& source, RenderTexture& destination, bool copy) {
    if (!material) material = Material::Create("Engine/Bloom");
    material->SetFloat(thresholdId, threshold);
    material->SetFloat(intensityId, intensity);
    const RenderTexturePtr small =
        RenderTexture::Temporary(source.Width() / shrinkFactor, source.Height() / shrinkFactor);
    const RenderTexturePtr between = RenderTexture::Temporary(small->Width(), small->Height());
    Shrink(source, *small, *material, Reading::Copied);
    const Vector4 across(radius * source.Height() / source.Width(), 0, 0, 0), down(0, radius, 0, 0);

    // Blurring and screening black change no pixel, and most of a picture is too dark to glow: so both are drawn
    // only as far as the blur spreads the bright parts, which are small enough to look at first. The blend, a read
    // and a write of every pixel it covers, was the dearest pass by far.
    const PixelRect whole = destination.Whole(), wholeSmall = small->Whole();
    std::span<const PixelRect> blurredAreas(&wholeSmall, 1), glowingAreas(&whole, 1);
    if (Painter::IsPainting()) {
        small->ReadPixels(bright);
        // The blur's taps reach a whole step each way, and each reads two texels.
        const int reachX = static_cast<int>(std::ceil(across.x * small->Width())) + 1;
        const int reachY = static_cast<int>(std::ceil(down.y * small->Height())) + 1;
        constexpr int smallSquare = 8;
        blurredAreas = blurred.Find(bright, small->Width(), small->Height(), reachX, reachY, smallSquare);
        glowingAreas = glowing.Find(bright, destination.Width(), destination.Height(), reachX, reachY);
        // The rest stays black: the second blur reads it, and the first leaves what it has not drawn.
        if (!blurredAreas.empty() && blurredAreas.front() != wholeSmall)
            Painter(*between, between->Whole(), Painter::Depth::Ignored).Clear(Color::Black);
    }
    material->SetVector(stepId, across);
    Painter(*between, between->Whole(), Painter::Depth::Ignored).Fill(*small, *material, BlurPass, blurredAreas);
    material->SetVector(stepId, down);
    Painter(*small, small->Whole(), Painter::Depth::Ignored).Fill(*between, *material, BlurPass, blurredAreas);
    if (copy) Graphics::Blit(source, destination);
    Painter(destination, whole, Painter::Depth::Ignored).Fill(*small, *material, CombinePass, glowingAreas);
}

const std::vector<PixelRect>& GlowingAreas::Find(const Bitmap& glow, int width, int height, int reachX, int reachY,
                                                 int square) {
    areas.clear();
    constexpr int maskBits = 64, bridgedGap = 3;
    square = std::max(square, (width + maskBits - 1) / maskBits);
    // A pixel samples the two texels round the point (pixel + 0.5) * texels / pixels - 0.5; counted with one texel
    // more each way, for the rasteriser's rounding.
    const auto pixelsReached = [](int texel, int pixels, int texels) {
        const double pixelsPerTexel = static_cast<double>(pixels) / texels;
        const int first = static_cast<int>(std::ceil((texel - 1.5) * pixelsPerTexel - 0.5));
        const int last = static_cast<int>(std::ceil((texel + 2.5) * pixelsPerTexel - 0.5)) - 1;
        return std::pair(std::clamp(first, 0, pixels - 1), std::clamp(last, 0, pixels - 1));
    };
    const auto squaresBetween = [](int from, int to) {
        return (to - from + 1 == maskBits ? ~uint64_t{0} : (uint64_t{1} << (to - from + 1)) - 1) << from;
    };
    columns.resize(static_cast<size_t>(glow.width));
    for (int column = 0; column < glow.width; ++column)
        columns[column] = squaresBetween(pixelsReached(column - reachX, width, glow.width).first / square,
                                         pixelsReached(column + reachX, width, glow.width).second / square);
    constexpr uint32_t colour = std::endian::native == std::endian::little ? 0x00ffffff : 0xffffff00;
    rows.resize(static_cast<size_t>(glow.height));
    for (int row = 0; row < glow.height; ++row) {
        const uint8_t* texel = &glow.bytes[static_cast<size_t>(row) * glow.width * 4];
        uint64_t reached = 0;
        for (int column = 0; column < glow.width; ++column, texel += 4) {
            uint32_t value = 0;
            std::memcpy(&value, texel, sizeof value);
            if (value & colour) reached |= columns[column];
        }
        rows[row] = reached;
    }
    squares.assign(static_cast<size_t>((height + square - 1) / square), 0);
    // As many as there can be, once, so that no frame allocates for them.
    areas.reserve(squares.size() * maskBits / 2);
    for (int row = 0; row < glow.height; ++row) {
        if (!rows[row]) continue;
        const int first = pixelsReached(row - reachY, height, glow.height).first;
        const int last = pixelsReached(row + reachY, height, glow.height).second;
        for (int each = first / square; each <= last / square; ++each) squares[each] |= rows[row];
    }
    // An area more costs a draw call, which costs the rasteriser about as much as four squares of pixels.
    const int pixelsOfACall = 4 * square * square;
    const auto overlap = [](const PixelRect& a, const PixelRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    const auto around = [](const PixelRect& a, const PixelRect& b) {
        const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
        return PixelRect{x, y, std::max(a.x + a.width, b.x + b.width) - x,
                         std::max(a.y + a.height, b.y + b.height) - y};
    };
    const auto size = [](const PixelRect& area) { return area.width * area.height; };
    std::array<PixelRect, maskBits / 2> runs;
    for (int y = 0; y < height; y += square) {
        const int top = std::min(y + square, height);
        const uint64_t mask = squares[y / square];
        size_t count = 0;
        for (int column = 0; column < maskBits && mask >> column;) {
            if (!(mask >> column & 1)) {
                ++column;
                continue;
            }
            int end = column + 1;
            for (int next = end; next < maskBits && next <= end + bridgedGap; ++next)
                if (mask >> next & 1) end = next + 1;
            runs[count++] = {column * square, y, std::min(end * square, width) - column * square, top - y};
            column = end;
        }
        // Each run goes on the area below it where the two fit a rectangle that wastes less than a call and
        // overlaps nothing else.
        for (const PixelRect& run : std::span(runs.data(), count)) {
            const auto merged = std::ranges::find_if(areas, [&](const PixelRect& area) {
                if (area.y + area.height != run.y || area.x >= run.x + run.width || run.x >= area.x + area.width)
                    return false;
                const PixelRect both = around(area, run);
                if (size(both) - size(area) - size(run) > pixelsOfACall) return false;
                const auto apart = [&](const PixelRect& other) { return &other == &area || !overlap(other, both); };
                return std::ranges::all_of(areas, apart) &&
                       std::ranges::all_of(std::span(runs.data(), count), [&](const PixelRect& other) {
                           return &other == &run || !overlap(other, both);
                       });
            });
            merged == areas.end() ? areas.push_back(run) : void(*merged = around(*merged, run));
        }
    }
    return areas;
}

void DepthOfField::Describe(Type<DepthOfField>& type) {
    type.Field("focalDistance", &DepthOfField::focalDistance)
        .Field("aperture", &DepthOfField::aperture)
        .Field("radius", &DepthOfField::radius);
}

void DepthOfField::OnImageRendered(RenderTexture& source, RenderTexture& destination) {
    Blur(source, destination, true);
}

bool DepthOfField::DrawOver(const RenderTexture& picture, RenderTexture& target) {
    Blur(picture, target, false);
    return true;
}

void DepthOfField::Blur(const RenderTexture& source, RenderTexture& destination, bool copy) {
    if (!material) material = Material::Create("Engine/Depth of Field");
    const Ref<Camera> camera = GetComponent<Camera>();
    material->SetVector(focusId, {focalDistance / camera->nearClip, focalDistance / camera->farClip, aperture, 0});
    Combine(source, destination, *material, radius, copy, Reading::Sampled);
}
