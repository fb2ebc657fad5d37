#include <cstdlib>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Pack.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

namespace {

/// Every kind that a downloaded pack carries, and the text tables of the one that ships with the game.
constexpr const char* kinds[] = {"texture",  "mesh",     "sound", "sprite", "material",
                                 "skeleton", "template", "scene", "text"};

/// A template or a scene is read when it is built, as the game builds it when it is first asked for.
void Build(const std::shared_ptr<Asset>& asset, std::string_view kind) {
    if (const auto document = std::dynamic_pointer_cast<Document>(asset))
        for (const Ref<SceneObject> root : Templates::Build(document->root, kind == "scene")) DestroyImmediate(root);
}

void DecodeAsEveryKind(std::string_view bytes) {
    for (const char* kind : kinds) {
        // A kind that lost its reader would leave its bytes unread here without a word.
        if (!AssetLibrary::CanDecode(kind)) std::abort();
        try {
            Build(AssetLibrary::Decode(kind, "fuzzed", bytes), kind);
        } catch (const std::runtime_error&) {
        } catch (const std::invalid_argument&) {
        }
    }
    World::Reset();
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
