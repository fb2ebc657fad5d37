#pragma once

#include "engine/scene/Asset.h"

/// The bones, pictures and animations of one character portrait. The registry hands out copies.
class SkeletonData : public Asset {
public:
    static constexpr std::string_view Kind = "skeleton";
};
