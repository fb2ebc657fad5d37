#pragma once

#include <map>

#include "bake/BakeStep.h"
#include "engine/render/Forward.h"
#include "engine/scene/Asset.h"

/// Emits the active scene with the assets that were generated for it. Saved again, the scene shares its meshes and
/// textures with the earlier one, and gets materials of its own.
class SceneSaver {
public:
    SceneSaver(BakeJob& job, std::string namePrefix) : job(job), prefix(std::move(namePrefix)) {}

    void Save(const std::string& sceneName);

private:
    std::string NameOf(std::string_view kind, const std::shared_ptr<Asset>& asset);
    std::string Emit(std::string_view kind, std::string bytes);
    Node Describe(const Material& material);

    BakeJob& job;
    std::string prefix;
    std::map<std::shared_ptr<Asset>, std::string> names;
    /// Equal materials become one, so that their meshes are drawn together.
    std::map<std::string, std::string> materialsByBytes;
    int emitted = 0;
};
