/*
 * Keeps the picture's size, its insets and the wish to stay awake in one shared state, which a
 * world reset returns to the defaults. Insets are held as shares of the height, so the safe area
 * follows a change of resolution: 120 of 2400 pixels is 0.05, which makes 60 at a height of 1200.
 */
#include "engine/platform/Screen.h"

#include "engine/scene/World.h"

namespace {

struct ScreenState {
    int width = Screen::defaultWidth;
    int height = Screen::defaultHeight;
    float topInsetShare = 0;
    float bottomInsetShare = 0;
    bool keepAwake = false;
} screen;

const OnWorldReset forget([] { screen = {}; });

}  // namespace

int Screen::Width() { return screen.width; }
int Screen::Height() { return screen.height; }
Vector2 Screen::Size() { return {static_cast<float>(screen.width), static_cast<float>(screen.height)}; }

Rect Screen::SafeArea() {
    const Vector2 size = Size();
    const float bottom = std::round(size.y * screen.bottomInsetShare);
    const float top = std::round(size.y * screen.topInsetShare);
    return {0, bottom, size.x, size.y - top - bottom};
}

void Screen::SetResolution(int width, int height) {
    screen.width = std::max(width, 1);
    screen.height = std::max(height, 1);
}

void Screen::SetDisplay(int width, int height, int topInset, int bottomInset) {
    SetResolution(width, height);
    // SetResolution has to come first: Size() is then the display's own, and at least 1 high to
    // divide by.
    screen.topInsetShare = static_cast<float>(topInset) / Size().y;
    screen.bottomInsetShare = static_cast<float>(bottomInset) / Size().y;
}

void Screen::SetKeepAwake(bool keepAwake) { screen.keepAwake = keepAwake; }
bool Screen::KeepsAwake() { return screen.keepAwake; }
