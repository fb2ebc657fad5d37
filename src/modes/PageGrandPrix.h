#pragma once

#include "ui/Page.h"

/// The running and the finished grand prix.
class PageGrandPrix : public Page {
public:
    void SetGrandPrixList();
    void SetGrandPrixRewardList();
};
