#include "race/DropItemMgr.h"

void DropItemFly::Fire(Ref<SceneObject>, Vector3, Vector2, bool) { Unbuilt("DropItemFly::Fire"); }

Ref<DropItemFly> DropItemMgr::Fly(DropItemType) {
    Unbuilt("DropItemMgr::Fly");
    return nullptr;
}
