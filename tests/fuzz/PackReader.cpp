#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Pack.h"

namespace {

void DecodeAsEveryKind(std::string_view bytes) {
    for (const char* kind : {"texture", "mesh", "sound", "sprite", "material"}) {
        try {
            AssetLibrary::Decode(kind, "fuzzed", bytes);
        } catch (const std::runtime_error&) {
        } catch (const std::invalid_argument&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Few changes get past an entry's checksum, so the decoders also get the input bare.
    DecodeAsEveryKind(bytes);
    try {
        const auto pack = Pack::FromBytes("fuzzed", bytes);
        for (const std::string& entry : pack->Entries()) DecodeAsEveryKind(pack->Read(entry));
    } catch (const PackError&) {
    }
    return 0;
}
