#pragma once

#include <cstdint>
#include <vector>

#include "wire/Forward.h"

/// What the grand prix and the world grand prix ask of the game server. Each returns at once; `GrandPrixMessages.cpp`
/// handles the replies. A `dictPoint` holds the time of each own car by its rank.
namespace Tolvenmark::GrandPrixRequests {

void GPJoin_REQ();
void GPStart_REQ(int64_t nGPUID, int32_t nAccountUID);
void GPFinish_REQ(int16_t sTrackID, const Dictionary<uint8_t, float>& dictPoint);
/// Within 30 seconds of the last time, these two only redraw the page from what the account holds.
void GPLastGPCheck_REQ();
void GPRewardList_REQ(bool force);
void GPDetailInfo_REQ(int64_t nGPUID);
void GPRewardGet_REQ(int64_t nGPUID);
void WGPStart_REQ();
void WGPFinish_REQ(float fPoint, const std::vector<int64_t>& listCarUID, const std::vector<float>& listPoint);
void WGPRank_REQ(bool bCurRank, int32_t nStartRank);
void OnWGPMyRank_REQ(bool bCurRank);

}  // namespace Tolvenmark::GrandPrixRequests

namespace Tolvenmark {

/// What the screens show of these replies once the account holds them. The screens fill these in; a program without
/// them leaves them empty.
struct GrandPrixScreens {
    /// The grand prix's list: on its open page, or on one opened now, or on one loaded by the time it is shown.
    void (*listNow)() = nullptr;
    void (*list)() = nullptr;
    /// On the open page only.
    void (*rewardList)() = nullptr;
    /// The result of the finishing race (`RaceResults`), if there is one; no items when the finish was refused.
    void (*grandPrixResult)(int32_t totalScore, const VItemList* items) = nullptr;
    /// The world grand prix's result of a race with cars of others, whose total was that many points.
    void (*worldTagResult)(float total, const VItemList& items) = nullptr;
    /// On the world grand prix's open page only.
    void (*worldRank)(bool currentSeason, bool scrollToMe) = nullptr;
    void (*worldReward)() = nullptr;
};

inline GrandPrixScreens grandPrixScreens;

}  // namespace Tolvenmark
