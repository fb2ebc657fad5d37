#pragma once

#include "engine/render/Camera.h"

/// Where a small picture, stretched bilinearly over a larger one, is not black: the parts of the larger one that
/// screening it changes. Its texels may first be spread `reachX` and `reachY` texels each way, as a blur would. In
/// squares of `square` pixels or more, the ones of a row, with gaps of a few, merged, and so are those of rows one
/// above the other where that wastes fewer pixels than a draw call costs. They do not overlap.
class GlowingAreas {
public:
    const std::vector<PixelRect>& Find(const Bitmap& glow, int width, int height, int reachX = 0, int reachY = 0,
                                       int square = 16);

private:
    std::vector<uint64_t> columns;  ///< for each column of texels, the columns of squares whose pixels it reaches
    std::vector<uint64_t> rows;     ///< the same for each row of texels, from its texels that are not black
    std::vector<uint64_t> squares;  ///< the same for each row of squares
    std::vector<PixelRect> areas;
};

/// Lets the brightest parts of the picture glow.
class Bloom : public ImageEffect {
public:
    static void Describe(Type<Bloom>& type);

    void OnImageRendered(RenderTexture& source, RenderTexture& destination) override;
    bool DrawOver(const RenderTexture& picture, RenderTexture& target) override;
    bool SamplesThePicture() const override { return false; }

    float threshold = 0.8f;
    float intensity = 0.7f;
    float radius = 0.015f;  ///< in heights of the picture

private:
    void Glow(const RenderTexture& source, RenderTexture& destination, bool copy);

    MaterialPtr material;
    Bitmap bright;
    GlowingAreas blurred, glowing;
};

/// Blurs what lies nearer or farther than the focus. For a perspective camera.
class DepthOfField : public ImageEffect {
public:
    static void Describe(Type<DepthOfField>& type);

    void OnImageRendered(RenderTexture& source, RenderTexture& destination) override;
    bool NeedsDepth() const override { return true; }
    bool DrawOver(const RenderTexture& picture, RenderTexture& target) override;

    float focalDistance = 10;  ///< metres
    float aperture = 1;        ///< at 1, what is infinitely far, or half as far as the focus, is fully blurred
    float radius = 0.006f;     ///< in heights of the picture

private:
    void Blur(const RenderTexture& source, RenderTexture& destination, bool copy);

    MaterialPtr material;
};
