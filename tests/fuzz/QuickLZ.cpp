#include "wire/QuickLZ.h"

#include <cstdlib>

using namespace Tolvenmark;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteList input(data, data + size);
    QuickLZ::Decompress(input);

    // Behind a header that fits, so that every input reaches the decoder. Its first byte is the announced size.
    if (size > 0 && size < 250) {
        ByteList block{0x45, static_cast<uint8_t>(size + 2)};
        block.insert(block.end(), input.begin(), input.end());
        QuickLZ::Decompress(block);
    }

    if (QuickLZ::Decompress(QuickLZ::Compress(input).value()) != input) std::abort();
    return 0;
}
