#pragma once

#include "engine/core/Log.h"

/// Makes and keeps the skeletons of the characters' portraits.
class UIPortraitSkeletonCreator {
public:
    static void RemoveAllCreated() { Unbuilt("UIPortraitSkeletonCreator::RemoveAllCreated"); }
};
