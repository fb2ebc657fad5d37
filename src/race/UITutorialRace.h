#pragma once

#include "engine/scene/Component.h"

/// Guides the player through the tutorial race.
class UITutorialRace : public Component {
public:
    /// Empty outside that race.
    static inline Ref<UITutorialRace> single;
};
