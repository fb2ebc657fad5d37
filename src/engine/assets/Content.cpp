#include "engine/assets/Content.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Pack.h"

namespace fs = std::filesystem;

fs::path Content::Folder() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "content";
}

void MountBuiltInContent() { AssetLibrary::Mount(Pack::Open(Content::Folder() / Content::builtInPack)); }

void MountBakedContent(const fs::path& folder) {
    const auto mount = [](const fs::path& file) {
        if (!AssetLibrary::IsMounted(file.filename().string())) AssetLibrary::Mount(Pack::Open(file));
    };
    mount(folder / Content::builtInPack);
    for (const fs::path& file : fs::directory_iterator(folder / Content::packFolder))
        if (file.extension() == Pack::extension) mount(file);
}
