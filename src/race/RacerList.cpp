#include "race/RacerList.h"

Ref<UIRacerRank> RacerList::GetRacerRankUI(int32_t) {
    Unbuilt("RacerList::GetRacerRankUI");
    return {};
}

void RacerList::NetReplaceCarDriving(int32_t, Ref<CarDriving>) { Unbuilt("RacerList::NetReplaceCarDriving"); }
