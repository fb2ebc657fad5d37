#include "startup/AssetMgr.h"

TexturePtr AssetMgr::GetMinimap(const std::string&) const {
    Unbuilt("AssetMgr::GetMinimap");
    return nullptr;
}
