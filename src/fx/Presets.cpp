/*
 * Indexes templates by lower-cased name: Fill loads the map, and Find answers from it.
 */
#include "fx/Presets.h"

#include "engine/assets/Pack.h"
#include "engine/core/Log.h"

void Presets::Fill(const std::vector<Ref<SceneObject>>& templates) {
    for (const Ref<SceneObject> preset : templates)
        if (!byName.emplace(Pack::Key(preset->Name()), preset).second)
            Log::Error("Two presets are named '{}'", preset->Name());
}

Ref<SceneObject> Presets::Find(std::string_view lowerCaseName) const {
    const auto found = byName.find(lowerCaseName);
    return found == byName.end() ? Ref<SceneObject>() : found->second;
}
