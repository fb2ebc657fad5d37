#pragma once

#include "engine/math/Shapes.h"

/// The screen as the game sees it: an upright picture in pixels, origin at the bottom left. Its size has nothing to do
/// with the window's, which shows it scaled and letterboxed.
class Screen {
public:
    static constexpr int defaultWidth = 720;
    static constexpr int defaultHeight = 1280;

    static int Width();
    static int Height();
    static Vector2 Size();

    /// The part that no notch or gesture bar covers.
    static Rect SafeArea();

    /// Draws at another resolution from now on. The size and the safe area follow at once.
    static void SetResolution(int width, int height);

    /// Makes the display another one and draws at its full resolution. The insets are in its pixels.
    static void SetDisplay(int width, int height, int topInset = 0, int bottomInset = 0);

    static void SetKeepAwake(bool keepAwake);
    static bool KeepsAwake();
};
