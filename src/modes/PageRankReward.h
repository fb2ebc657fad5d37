#pragma once

#include "ui/Page.h"

/// What each league pays.
class PageRankReward : public Page {
public:
    void Set(bool isMajor);
};
