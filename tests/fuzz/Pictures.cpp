// A downloaded picture. Any bytes give pixels that fill the picture, or the reader's error.
#include <cstdlib>

#include "engine/render/Texture.h"

// The PNG reader is built into this program as well, instrumented, so that the fuzzer sees inside it and the
// sanitizers check it; the game's calls bind to this copy. For an empty first data chunk it copies no bytes to a
// buffer that it has not made yet, which copies nothing but which the null check would stop the run on.
#define STB_IMAGE_IMPLEMENTATION
#pragma clang attribute push(__attribute__((no_sanitize("nonnull-attribute"))), apply_to = function)
#include <stb_image.h>
#pragma clang attribute pop

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bitmap bitmap;
    try {
        bitmap = Bitmap::Decode({reinterpret_cast<const char*>(data), size});
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (bitmap.format != PixelFormat::Rgba || bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.bytes.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4)
        std::abort();
    // What was read is written and read again without a change, as a saved shot is.
    constexpr int largestChecked = 1 << 18;
    if (bitmap.width * bitmap.height <= largestChecked && Bitmap::Decode(bitmap.EncodePng()).bytes != bitmap.bytes)
        std::abort();
    return 0;
}
