#pragma once

#include "lobby/ContentBase.h"

/// The lobby's shop tab.
class ContentShop : public ContentBase {
public:
    void ScrollAndHighlight(EShopGroupType group);
};
