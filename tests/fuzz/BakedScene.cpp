/*
 * Builds a scene from bytes that read as a binary node, then destroys its roots.
 */
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const Node document = Node::FromBinary({reinterpret_cast<const char*>(data), size}, "fuzzed");
        for (const Ref<SceneObject> root : Templates::Build(document, /*isScene*/ true)) DestroyImmediate(root);
    } catch (const SourceError&) {
    }
    // Also reached after a refusal, before the next input.
    World::Reset();
    return 0;
}
