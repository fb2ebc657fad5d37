#include "modes/PageRaceResult.h"

void PageRaceResult::SetNormal(int, std::shared_ptr<Tolvenmark::VCarInfo>, float, float, const Tolvenmark::VItemList*,
                               int, int) {
    Unbuilt("PageRaceResult::SetNormal");
}

void PageRaceResult::SetGrandPrix(const RaceResultInfo&, int, const Tolvenmark::VItemList*) {
    Unbuilt("PageRaceResult::SetGrandPrix");
}

void PageRaceResult::SetWorldGPTag(const RaceResultInfo&, float, float, const Tolvenmark::VItemList*) {
    Unbuilt("PageRaceResult::SetWorldGPTag");
}

void PageRaceResult::SetPolice(uint8_t, std::shared_ptr<Tolvenmark::VCarInfo>, float,
                               const Tolvenmark::RecordList<Tolvenmark::VItemInfo>&) {
    Unbuilt("PageRaceResult::SetPolice");
}

void PageRaceResult::SetClanBattle(const RaceResultInfo&, float) { Unbuilt("PageRaceResult::SetClanBattle"); }

void PageRaceResult::SetPVP(const Tolvenmark::PvpResultMap&, const Tolvenmark::VItemList*) {
    Unbuilt("PageRaceResult::SetPVP");
}
