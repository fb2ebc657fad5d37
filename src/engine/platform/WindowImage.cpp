#include "engine/platform/WindowImage.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <span>
#include <vector>

namespace {

/// Rows read and sent at a time: a band of a few hundred KiB rather than a whole second picture in memory.
constexpr int bandRows = 64;

uint32_t ServerOrder(uint32_t rgba) { return (rgba & 0xff00ff00u) | ((rgba & 0xffu) << 16) | ((rgba >> 16) & 0xffu); }

/// In place: the rows turned upright, and red and blue changing places. A row at a time through `spare`, of a row's
/// length, in loops that the compiler turns into shuffles of many pixels at once.
void ToServerOrder(std::span<uint32_t> pixels, int width, int height, std::span<uint32_t> spare) {
    const auto row = [&](int y) { return pixels.subspan(static_cast<size_t>(y) * width, width); };
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::ranges::copy(row(top), spare.begin());
        std::ranges::transform(row(bottom), row(top).begin(), ServerOrder);
        std::ranges::transform(spare, row(bottom).begin(), ServerOrder);
    }
    if (height % 2 == 1) std::ranges::transform(row(height / 2), row(height / 2).begin(), ServerOrder);
}

}  // namespace

struct WindowImage::Server {
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC context = nullptr;
    XImage* band = nullptr;
    std::vector<uint32_t> pixels, spareRow;

    ~Server() {
        FreeBand();
        if (context) XFreeGC(display, context);
    }

    /// GL's RGBA bytes, with red and blue swapped, are a 32-bit pixel of the server's usual 24-bit visual.
    bool TakesGlBytes() const {
        return visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 && visual->blue_mask == 0xff &&
               ImageByteOrder(display) == LSBFirst && BitmapUnit(display) == 32;
    }

    bool MakeBand(int width) {
        FreeBand();
        pixels.assign(static_cast<size_t>(width) * bandRows, 0);
        spareRow.assign(static_cast<size_t>(width), 0);
        band =
            XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                         reinterpret_cast<char*>(pixels.data()), static_cast<unsigned>(width), bandRows, 32, width * 4);
        return band && band->bits_per_pixel == 32 && band->bytes_per_line == width * 4;
    }

    void FreeBand() {
        if (!band) return;
        band->data = nullptr;  // the vector's
        XDestroyImage(band);
        band = nullptr;
    }
};

std::unique_ptr<WindowImage> WindowImage::For(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto server = std::make_unique<Server>();
    server->display = info.info.x11.display;
    server->window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(server->display, server->window, &attributes)) return nullptr;
    server->visual = attributes.visual;
    server->depth = attributes.depth;
    if (attributes.depth != 24 || !server->TakesGlBytes()) return nullptr;
    server->context = XCreateGC(server->display, server->window, 0, nullptr);
    if (!server->context || !server->MakeBand(attributes.width)) return nullptr;
    return std::unique_ptr<WindowImage>(new WindowImage(std::move(server)));
}

WindowImage::WindowImage(std::unique_ptr<Server> server) : server(std::move(server)) {}

WindowImage::~WindowImage() = default;

void WindowImage::Show(int width, int height, ReadRows read) {
    Server& it = *server;
    if (it.band->width != width && !it.MakeBand(width)) return;
    for (int first = 0; first < height; first += bandRows) {
        const int count = std::min(bandRows, height - first);
        read(first, count, reinterpret_cast<uint8_t*>(it.pixels.data()));
        ToServerOrder(it.pixels, width, count, it.spareRow);
        // The server's rows go down from the top; the band is sent at once, so its memory can take the next.
        XPutImage(it.display, it.window, it.context, it.band, 0, 0, 0, height - first - count,
                  static_cast<unsigned>(width), static_cast<unsigned>(count));
    }
    XFlush(it.display);
}
