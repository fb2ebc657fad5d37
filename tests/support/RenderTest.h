#pragma once

#include "engine/render/Texture.h"
#include "support/WorldTest.h"

/// While it lives, frames are painted without a display, with the shipped shaders.
class OffscreenGraphics {
public:
    OffscreenGraphics();
    ~OffscreenGraphics();
};

/// Steps one frame and gives its pixels, with the origin at the bottom left.
Bitmap Shot();
/// The same, also written to build/shots/NAME.png.
Bitmap SaveShot(const std::string& name);

/// Compares red, green and blue.
testing::AssertionResult IsColor(Color actual, Color expected, float tolerance = 0.02f);

/// A test in a fresh world that can be painted. `Screen::SetDisplay` chooses the size.
class RenderTest : public WorldTest {
    OffscreenGraphics graphics;
};
