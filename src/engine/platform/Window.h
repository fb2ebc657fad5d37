#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Shapes.h"

struct SDL_Window;
union SDL_Event;

/// The largest rectangle of the picture's shape that fits in the middle of the frame, on whole pixels.
Rect Letterbox(Vector2 picture, Vector2 frame);

/// The desktop window and its OpenGL ES 3 context. It shows the screen letterboxed and passes what the player does
/// on to `Input` and `Application`.
class Window {
public:
    /// Throws, with a message for the player, when there is no display or no context to be had.
    explicit Window(const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void PumpEvents();

    /// Shows the frame that was drawn last.
    void Present();

    /// A box of the system's own, for when the game cannot show one; it waits for the player.
    void ShowError(const std::string& title, const std::string& message);

private:
    void Open(const std::string& title);
    void FollowGame();
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    int FingerNumber(int64_t deviceId);
    Vector2 Size() const;
    Vector2 ToScreen(Vector2 windowPoint) const;

    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(void*)> context;
    /// The device's id of each finger that is down; the game numbers fingers by their place here.
    std::vector<std::optional<int64_t>> fingers;
    bool typing = false;
    bool keepsAwake = false;
};
