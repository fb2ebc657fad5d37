#pragma once

#include "engine/scene/Component.h"

class CarDriving;
class UIRacerRank;

/// The rank board of a PvP race.
class RacerList : public Component {
public:
    Ref<UIRacerRank> GetRacerRankUI(int32_t hostID);
    void NetReplaceCarDriving(int32_t hostId, Ref<CarDriving> car);
};
