#pragma once

#include <string>

#include "account/AccountEnums.h"
#include "engine/scene/Component.h"

/// The lobby's world-map tab.
class ContentWorldMap : public Component {
public:
    static inline Ref<ContentWorldMap> obj;
    bool ready() const;
    using EWorldMapContent = ::EWorldMapContent;

    static int16_t GetReqLevel(EWorldMapContent content);
    static std::string GetContentName(EWorldMapContent content);
};
