#pragma once

#include "data/TableEnums.h"
#include "engine/scene/Component.h"

/// Keeps track of the race's side goal.
class UIRaceSuggest : public Component {
public:
    static void HitCount(Tolvenmark::ESuggestType type);
    static void CheckLap(int curLap, int curRank);
    static void UseBoost(int lap);
};
