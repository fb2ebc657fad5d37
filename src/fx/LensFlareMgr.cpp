#include "fx/LensFlareMgr.h"

Ref<SceneObject> LensFlareMgr::CreateFlare(const std::string&, Ref<SceneObject>, Vector3, const std::string&) {
    Unbuilt("LensFlareMgr::CreateFlare");
    return nullptr;
}

void LensFlareMgr::RemoveFlare(const std::string&) { Unbuilt("LensFlareMgr::RemoveFlare"); }
