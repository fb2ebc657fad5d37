#pragma once

#include "engine/scene/Component.h"

/// Announces a mode that has opened.
class UIEltOpenContentAlarm : public Component {
public:
    static inline bool isBusy = false;
};
