#include "race/RacerList.h"

Ref<UIRacerRank> RacerList::GetRacerRankUI(int32_t) {
    Unbuilt("RacerList::GetRacerRankUI");
    return {};
}
