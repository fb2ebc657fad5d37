#pragma once

#include "ui/Page.h"

/// The clan's grand prix.
class PageClanGrandPrix : public Page {
public:
    void Set(bool isReqOpen, bool isImmediately);
};
