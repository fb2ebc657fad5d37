#pragma once

#include <cstdint>

/// What the characters' affinity asks of the game server: their stories, the list and the presents. Each returns at
/// once; `AffinityMessages.cpp` handles the replies.
namespace Tolvenmark::AffinityRequests {

void AffinityList_REQ();
void AffinityStroy_REQ(int16_t sGroupID, int16_t sNpcID, int16_t sAffinityStep, int16_t sAffinityStoryGroupID,
                       uint8_t byAffinityStoryGroupIDStep);
void AffinityStroyComplete_REQ(int16_t sNpcID, int16_t sAffinityStep);
void AffinityPresentUse_REQ(int16_t sNpcID, int16_t sPresentID, int32_t nUseCount);
void AffinityPresentBuy_REQ(int16_t sPresentID, int32_t nBuyCount);

}  // namespace Tolvenmark::AffinityRequests

namespace Tolvenmark {

/// What the screens do with these replies. The screens fill these in; a program without them leaves them empty.
struct AffinityScreens {
    /// True, once, when the office had a finished story told again only to have its characters met.
    bool (*takeRecheck)() = nullptr;
    /// The story's talk may go on.
    void (*releaseStoryTalk)() = nullptr;
    /// The affinity page, unless it is open.
    void (*openAffinity)() = nullptr;
};

inline AffinityScreens affinityScreens;

}  // namespace Tolvenmark
