#pragma once

#include <array>
#include <map>

#include "race/UIRacerRank.h"

/// The rank board of a PvP race: a row for each member, which follows that member's running car.
class RacerList : public Component {
public:
    static constexpr size_t Rows = 5;

    static void Describe(Type<RacerList>& type);

    void Show(float delay);
    void Hide(float delay);
    void UpdateRank();
    /// Empty for a host without a row, as all are until the board is first shown.
    Ref<UIRacerRank> GetRacerRankUI(int32_t hostID);
    void NetReplaceCarDriving(int32_t hostId, Ref<CarDriving> car);
    /// The height of a place's slot on the running race's board.
    static float GetRankPos(int i);

private:
    void OnCreate() override;
    void Tick() override;

    std::array<Ref<SceneObject>, Rows> trPoses;
    std::vector<std::unique_ptr<UIRacerRank>> racerRanks;  ///< Only those that have a member.
    std::array<float, Rows> rankPos{};
    std::map<int32_t, Ref<UIRacerRank>> dicRacerRankUI;
};
