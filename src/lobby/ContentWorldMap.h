#pragma once

#include <string>

#include "account/AccountEnums.h"

/// The lobby's world-map tab.
class ContentWorldMap {
public:
    using EWorldMapContent = ::EWorldMapContent;

    static int16_t GetReqLevel(EWorldMapContent content);
    static std::string GetContentName(EWorldMapContent content);
};
