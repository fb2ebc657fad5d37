/*
 * Lets tests paint without a window, read a stepped frame back as a bitmap and compare its
 * colours.
 */
#include "support/RenderTest.h"

#include "engine/render/GpuContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

OffscreenGraphics::OffscreenGraphics() {
    if (!GpuContext::CreateOffscreen()) throw std::runtime_error("no GL context");
    ShaderLibrary::AddFolder("content/shaders");
    // Multisampling would blend the colours of neighbouring surfaces at their edges.
    Graphics::SetMultisampling(false);
}

OffscreenGraphics::~OffscreenGraphics() { GpuContext::Detach(); }

Bitmap Shot() {
    WorldTest::Step();
    return Graphics::Capture();
}

Bitmap SaveShot(const std::string& name) {
    Bitmap picture = Shot();
    picture.SavePng("build/shots/" + name + ".png");
    return picture;
}

testing::AssertionResult IsColor(Color actual, Color expected, float tolerance) {
    const Color error = actual - expected;
    // The worst channel decides, not the sum: the default tolerance of 0.02 lets each be off by
    // about 5 steps of 255.
    if (std::max({std::abs(error.r), std::abs(error.g), std::abs(error.b)}) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the pixel is #" << actual.ToHex() << ", not #" << expected.ToHex();
}
