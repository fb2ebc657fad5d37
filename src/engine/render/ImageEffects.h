#pragma once

#include "engine/render/Camera.h"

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
