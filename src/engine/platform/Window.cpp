/*
 * Opens the window with its OpenGL ES context and carries traffic both ways between SDL and the
 * game. Pumping first passes the game's wishes about typing and the screen saver to SDL, then
 * hands waiting events to Input and Application. Mouse and touch positions go through the same
 * letterbox calculation as the presented picture, so that a click lands on what is seen under it.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Graphics.h"

namespace {

constexpr float desktopHeightShare = 0.88f;
constexpr int mouseFinger = 0;

/// By place on the keyboard, so that the driving keys lie together in every layout.
constexpr std::pair<SDL_Scancode, Key> keys[] = {
    {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},   {SDL_SCANCODE_W, Key::W},          {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_D, Key::D},           {SDL_SCANCODE_J, Key::J},          {SDL_SCANCODE_Q, Key::Q},
    {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_LSHIFT, Key::Shift}, {SDL_SCANCODE_GRAVE, Key::BackQuote},
    {SDL_SCANCODE_ESCAPE, Key::Back},   {SDL_SCANCODE_AC_BACK, Key::Back}, {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete}, {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_HOME, Key::Home},     {SDL_SCANCODE_END, Key::End},
};

// Quotes SDL's last error, so it has to be called before another SDL call can replace that text.
[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(
        fmt::format("{} ({}). The game needs a display with OpenGL ES 3.0; scripts can run "
                    "without one, with --headless.",
                    what, SDL_GetError()));
}

Vector2 ToVector(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Shrinks the screen to fit the desktop's height but never enlarges it. With 1040 usable rows the
// limit is 915.2, the scale 0.715, and a 720 by 1280 screen opens at about 515 by 915. The
// rectangle starts out as the screen's size, to have something to go by if SDL cannot tell the
// bounds.
Vector2 FirstSize() {
    SDL_Rect desktop{0, 0, Screen::Width(), Screen::Height()};
    SDL_GetDisplayUsableBounds(0, &desktop);
    return Screen::Size() * std::min(1.f, static_cast<float>(desktop.h) * desktopHeightShare / Screen::Size().y);
}

void HandleKey(const SDL_KeyboardEvent& event) {
    const auto known = std::ranges::find(keys, event.keysym.scancode, &std::pair<SDL_Scancode, Key>::first);
    // Repeats of a held key count only while typing, where they go on erasing or moving; in play a
    // held key is one press.
    if (known == std::end(keys) || (event.repeat && !Input::IsTyping())) return;
    Input::SendKey(known->second, event.state == SDL_PRESSED);
}

}  // namespace

// The tighter side sets the scale. A 720 by 1280 picture in a 1920 by 1080 frame is scaled by
// 0.84375 to 608 by 1080 and starts at x 656, y 0.
Rect Letterbox(Vector2 picture, Vector2 frame) {
    const float scale = std::min(frame.x / picture.x, frame.y / picture.y);
    // A window squeezed to a line still shows a pixel of the picture, so that a click in it lands somewhere on it.
    const float width = std::max(1.f, std::round(picture.x * scale));
    const float height = std::max(1.f, std::round(picture.y * scale));
    return {std::floor((frame.x - width) / 2), std::floor((frame.y - height) / 2), width, height};
}

Window::Window(const std::string& title) : window(nullptr, SDL_DestroyWindow), context(nullptr, SDL_GL_DeleteContext) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without this SDL would also report touches as mouse events, and one touch would arrive
    // twice, the second time as the mouse's finger 0.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Left to itself SDL falls back to a window that nobody can see.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("No display could be opened");
    Open(title);
    // SDL can have text input on from the start, while `typing` begins as false; FollowGame acts
    // only on a difference and would leave it on.
    SDL_StopTextInput();
}

// The order matters: GpuContext lets go while the context still exists, the context goes before
// its window, and both before SDL's video part. Left to the members' own destructors, they would
// go after SDL had shut down.
Window::~Window() {
    GpuContext::Detach();
    context.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Open(const std::string& title) {
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // cameras draw straight into a window of the screen's size
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);

    const Vector2 size = FirstSize();
    window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)),
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) Fail("No window could be opened");
    context.reset(SDL_GL_CreateContext(window.get()));
    if (!context) Fail("No drawing context could be made");
    SDL_GL_SetSwapInterval(1);
    // Creating the context has also made it current, which Attach comes after.
    GpuContext::Attach();
}

void Window::PumpEvents() {
    FollowGame();
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

// Compares the game's wishes with what SDL was last told, so SDL is called only when one changes.
void Window::FollowGame() {
    if (typing != Input::IsTyping()) {
        typing = !typing;
        typing ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    if (keepsAwake != Screen::KeepsAwake()) {
        keepsAwake = !keepsAwake;
        keepsAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_WINDOWEVENT: return HandleWindow(event);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: return HandleMouse(event);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return HandleFinger(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key);
        case SDL_TEXTINPUT: return Input::SendText(event.text.text);
        case SDL_TEXTEDITING: return Input::SendComposition(event.edit.text);
    }
}

void Window::HandleWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return Application::SetPaused(true);
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return Application::SetPaused(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Application::SetFocused(true);
        // Forgets the device's ids, so the next finger to touch is number 0 again.
        case SDL_WINDOWEVENT_FOCUS_LOST: fingers.clear(); return Application::SetFocused(false);
    }
}

void Window::HandleMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        // Movement counts only with the left button down, since a finger that hovers does not
        // exist for Input.
        if (event.motion.state & SDL_BUTTON_LMASK)
            Input::SendTouchMove(mouseFinger, ToScreen(ToVector(event.motion.x, event.motion.y)));
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        const auto send = event.type == SDL_MOUSEBUTTONDOWN ? Input::SendTouchDown : Input::SendTouchUp;
        send(mouseFinger, ToScreen(ToVector(event.button.x, event.button.y)));
    }
}

void Window::HandleFinger(const SDL_Event& event) {
    // A laptop's touch pad reports fingers too, but it already moves the mouse.
    if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const int finger = FingerNumber(event.tfinger.fingerId);
    // SDL gives touches as shares of the window, from 0 to 1; scaled by its size they become
    // window points like the mouse's.
    const Vector2 position = ToScreen(Vector2::Scale({event.tfinger.x, event.tfinger.y}, Size()));
    if (event.type == SDL_FINGERDOWN) {
        Input::SendTouchDown(finger, position);
    } else if (event.type == SDL_FINGERMOTION) {
        Input::SendTouchMove(finger, position);
    } else {
        Input::SendTouchUp(finger, position);
        // The place is emptied, not erased, and only after the release was sent: erasing it would
        // renumber the fingers behind it.
        fingers[finger].reset();
    }
}

// Looks for the finger's own place, then for an empty one, and only then adds one. Ids 71 and 72
// become 0 and 1; once 71 lifts, a new 73 takes 0 while 72 stays 1.
int Window::FingerNumber(int64_t deviceId) {
    auto place = std::ranges::find(fingers, std::optional(deviceId));
    if (place == fingers.end()) place = std::ranges::find(fingers, std::optional<int64_t>());
    if (place == fingers.end()) place = fingers.emplace(place);
    *place = deviceId;
    return static_cast<int>(place - fingers.begin());
}

Vector2 Window::Size() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    return ToVector(width, height);
}

// Window points count down from the top and screen pixels up from the bottom, so y is flipped. In
// a 1920 by 1080 window, (960, 270) lies at 0.5 and 0.75 of the picture, which is (360, 960) on a
// 720 by 1280 screen. Points on the bars give positions outside the screen; nothing clamps them.
Vector2 Window::ToScreen(Vector2 windowPoint) const {
    const Rect picture = Letterbox(Screen::Size(), Size());
    return Vector2::Scale(Screen::Size(), {(windowPoint.x - picture.x) / picture.width,
                                           (Size().y - windowPoint.y - picture.y) / picture.height});
}

void Window::Present() {
    int width = 0, height = 0;
    // Drawing needs real pixels, which on a high-density display can outnumber the window points
    // that events use.
    SDL_GL_GetDrawableSize(window.get(), &width, &height);
    const Rect area = Letterbox(Screen::Size(), ToVector(width, height));
    Graphics::Present({Math::RoundToInt(area.x), Math::RoundToInt(area.y), Math::RoundToInt(area.width),
                       Math::RoundToInt(area.height)},
                      width, height);
    SDL_GL_SwapWindow(window.get());
}

void Window::ShowError(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window.get());
}
