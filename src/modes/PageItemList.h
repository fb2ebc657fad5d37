#pragma once

#include "ui/Page.h"
#include "wire/Forward.h"

/// Shows what the player has gained.
class PageItemList : public Page {
public:
    static void AddGainItem(const Tolvenmark::VItemList& list);
};
