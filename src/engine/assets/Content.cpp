/*
 * Finds the baked content beside the running program and mounts its packs, either the built-in one
 * alone, with failure reported to the player, or all of them, with errors left to the caller.
 */
#include "engine/assets/Content.h"

#include <fmt/format.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Pack.h"
#include "engine/platform/Application.h"

namespace fs = std::filesystem;

fs::path Content::Folder() {
    // For build/debug/bin/game the three steps up give bin, debug and build.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "content";
}

std::string Content::DamagedMessage(std::string_view fault) {
    return fmt::format("The game's own files are damaged ({}).\nInstall the game again.", fault);
}

bool MountBuiltInContent(const fs::path& folder) {
    try {
        AssetLibrary::Mount(Pack::Open(folder / Content::builtInPack));
        return true;
    } catch (const PackError& error) {
        Application::Fail(Content::DamagedMessage(error.what()));
        return false;
    }
}

void MountBakedContent(const fs::path& folder) {
    const auto mount = [](const fs::path& file) {
        // `Mount` would replace a pack of the same name, so the check comes first.
        // `Pack::Open(file)` names a pack by its file name, which is why that is compared.
        if (!AssetLibrary::IsMounted(file.filename().string())) AssetLibrary::Mount(Pack::Open(file));
    };
    mount(folder / Content::builtInPack);
    for (const fs::path& file : fs::directory_iterator(folder / Content::packFolder))
        if (file.extension() == Pack::extension) mount(file);
}
