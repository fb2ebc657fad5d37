#pragma once

#include "ui/Page.h"

/// The world grand prix: its race, ranking and rewards.
class PageWorldGrandPrix : public Page {
public:
    void SetRank(bool isCur, bool scrollToMe);
    void SetReward();
};
