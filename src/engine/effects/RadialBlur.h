#pragma once

#include "engine/render/Camera.h"

/// Smears the picture away from a point, more the further out: speed.
class RadialBlur : public ImageEffect {
public:
    static void Describe(Type<RadialBlur>& type);

    void OnImageRendered(RenderTexture& source, RenderTexture& destination) override;
    bool DrawOver(const RenderTexture& picture, RenderTexture& target) override;

    float distance = 0.3f;       ///< how long the streaks are; 0 is no blur
    float strength = 2;          ///< the blur is complete at 1 / strength viewports from the centre
    Vector2 center{0.5f, 0.5f};  ///< a viewport point

protected:
    /// The distance to draw with.
    virtual float SampleDistance() const { return distance; }

private:
    MaterialPtr material;
};
