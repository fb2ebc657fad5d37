#pragma once

#include "ui/UIShowHideAnim.h"

/// The small panel that stands in for the PvP lobby while matching goes on.
class UIPvpWaitMini : public UIShowHideAnim {
public:
    static inline Ref<UIPvpWaitMini> single;
};
