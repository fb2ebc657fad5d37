/*
 * Fills the balloon's list with one character's reward steps, read afresh from the table at each
 * call.
 */
#include "modes/AffinityRewardInfo.h"

#include "data/Data.h"
#include "data/DictAffinity.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIList.h"
#include "modes/UIEltAffinity.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(AffinityRewardInfo, PopupWindow);

void AffinityRewardInfo::Describe(Type<AffinityRewardInfo>& type) {
    type.Field("listRewardItems", &AffinityRewardInfo::listRewardItems);
}

void AffinityRewardInfo::Set(int64_t idNpc) {
    if (!GetComponent<UIEltTalkBalloon>()->Show()) return;
    const VDictAffinityRewardInfo* row = Data::Affinity().GetAffinityRewardInfo(static_cast<int16_t>(idNpc));
    if (!row) return;
    std::vector<UIEltAffinityReward::StepOf> steps;
    const VDictAffinityRewardEltInfo* last = nullptr;
    for (const VDictAffinityRewardEltInfo& step : row->m_listEltInfo) {
        // Step -1 is the repeating one. It is held back and added after the loop, so table steps
        // 1, -1, 2 are shown as 1, 2, -1.
        if (step.m_sAffinityStep == -1) {
            last = &step;
        } else {
            // The entries point into the table's row and do not copy it, so the table must outlive
            // the list's use of them.
            steps.push_back({row->m_sNpcID, &step});
        }
    }
    if (last) steps.push_back({row->m_sNpcID, last});
    listRewardItems->RemoveAllElt(/*immediately*/ true);
    listRewardItems->Set(steps, {}, -1);
}
