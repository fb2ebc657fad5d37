#pragma once

#include "engine/scene/Component.h"

/// One of the boards of the clan tab.
class BaseClanBoard : public Component {
public:
    /// The board comes into view, and leaves it.
    virtual void Set() {}
    virtual void End() {}
};
