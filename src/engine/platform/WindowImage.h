#pragma once

#include <cstdint>
#include <memory>

struct SDL_Window;

/// Puts pictures from memory into the window, for a software rasteriser, whose frames are pictures in memory anyway:
/// a frame read back is shown without going through the rasteriser again.
class WindowImage {
public:
    /// Gives `count` rows of the picture, from row `first` counted from the bottom, in RGBA, the lowest row first.
    using ReadRows = void (*)(int first, int count, uint8_t* into);

    /// None where the window is not the display server's of that kind.
    static std::unique_ptr<WindowImage> For(SDL_Window* window);
    ~WindowImage();
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;

    /// Puts a picture of this size into the window's top left, read a band of rows at a time.
    void Show(int width, int height, ReadRows read);

private:
    struct Server;
    explicit WindowImage(std::unique_ptr<Server> server);
    std::unique_ptr<Server> server;
};
