/*
 * Keeps the rank board: OnCreate builds the rows once from the race's racers, and the other
 * methods pass over them or find one by host ID. The rows are owned by `racerRanks`, while
 * `dicRacerRankUI` only points at them. The heights of the slots are kept apart, by place and not
 * by racer.
 */
#include "race/RacerList.h"

#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/Racer.h"

REGISTER_COMPONENT(RacerList, Component);

namespace {

constexpr float RowStaggerSeconds = 0.05f;

}  // namespace

void RacerList::Describe(Type<RacerList>& type) { type.Field("trPoses", &RacerList::trPoses); }

/// The scene holds the board inactive, so this runs when it is first shown and every racer has a car.
void RacerList::OnCreate() {
    // Read before any row is built on these objects, so they are the scene's own heights.
    for (size_t i = 0; i < Rows; ++i) rankPos[i] = trPoses[i]->GetRect()->AnchoredPosition().y;

    for (const auto& racer : Race::single->curRaceInfo->racer) {
        // A host with two racers gets one row, for the first of them; racers beyond the fifth row
        // get none.
        if (!racer || racerRanks.size() == Rows || dicRacerRankUI.contains(racer->GetHostID())) continue;
        // The size is read before the row is added, so the first row takes slot 0.
        const auto& row = racerRanks.emplace_back(std::make_unique<UIRacerRank>(this, trPoses[racerRanks.size()]));
        row->SetRacer(*racer);
        dicRacerRankUI[racer->GetHostID()] = row.get();
    }
}

void RacerList::Show(float delay) {
    Owner()->SetActive(true);
    for (const auto& row : racerRanks) {
        if (!AccountData::PVPUsers().GetUser(row->hostID())) row->Disconnected();
        row->Show(delay);
        // With a delay of 0.4 the rows come in at 0.4, 0.45, 0.5 and so on.
        delay += RowStaggerSeconds;
    }
}

void RacerList::Hide(float delay) {
    for (const auto& row : racerRanks) {
        row->Hide(delay);
        delay += RowStaggerSeconds;
    }
    Owner()->SetActive(false);
}

void RacerList::UpdateRank() {
    if (!Owner()->ActiveInHierarchy()) return;
    for (const auto& row : racerRanks) row->UpdateRank();
}

void RacerList::Tick() {
    for (const auto& row : racerRanks) row->Update();
}

Ref<UIRacerRank> RacerList::GetRacerRankUI(int32_t hostID) {
    const auto found = dicRacerRankUI.find(hostID);
    return found == dicRacerRankUI.end() ? nullptr : found->second;
}

void RacerList::NetReplaceCarDriving(int32_t hostId, Ref<CarDriving> car) {
    if (const Ref<UIRacerRank> row = GetRacerRankUI(hostId)) row->car = car;
}

float RacerList::GetRankPos(int i) {
    // Without a race or a board the height is 0, with no warning.
    if (!Race::single || !Race::single->racerList) return 0;
    if (i >= 0 && i < int{Rows}) return Race::single->racerList->rankPos[i];
    Log::Warning("Invalid Rank! {}", i);
    return 0;
}
