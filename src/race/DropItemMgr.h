#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

NAMED_ENUM(DropItemType, int32_t, None = -1, Gold, GoldX4, GoldX16, Blue, Fuel, Thunder, GoldRich);

/// A collected item on its way to the player's car.
class DropItemFly : public Component {
public:
    void Fire(Ref<SceneObject> trStart, Vector3 localEnd, Vector2 vpBest, bool multi);
};

/// The race's pickups.
class DropItemMgr : public Component {
public:
    Ref<DropItemFly> Fly(DropItemType kind);

    std::vector<Ref<SceneObject>> resLaden;  ///< By `DropItemType`.
};
