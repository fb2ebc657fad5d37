// What a boast banner shows of the account and of the pulled reward.

#include "account/AccountDataNotices.h"
#include "data/Data.h"
#include "data/DictPart.h"
#include "engine/canvas/Image.h"
#include "lists/UIEltBase.h"
#include "ui/SysMsgMgr.h"

using namespace Tolvenmark;

namespace {

constexpr int16_t BoastCarColor = 14;

// The source of the pull decides which table the reward's id belongs to. Objects are only switched
// on here, so those not wanted must be hidden before the call.
void ShowReward(Ref<RawImage> car, Ref<RawImage> carColor, Ref<RawImage> etc, const VChatUserNoticeMsg& boast) {
    const auto showIconOf = [etc](const auto* row) {
        // An id without a row leaves the icon hidden.
        if (!row) return;
        UIEltBase::SetIcon(etc, row);
        etc->Owner()->SetActive(true);
    };
    switch (static_cast<EPullType>(boast.m_sSourceID)) {
        case EPullType::PullPart_Blue:
        case EPullType::PullPart_BlueTen:
            return showIconOf(Data::Part().GetPartInfo(boast.m_sRewardID, /*isPart*/ true));
        case EPullType::PullRacerChip_Blue:
        case EPullType::PullRacerChip_BlueTen:
        case EPullType::PullRacerChip_PvPPoint: return showIconOf(Data::Part().GetRacerChipInfo(boast.m_sRewardID));
        // Every source not listed above is taken to have given a car.
        default:
            UIEltBase::SetCarIcon(car, carColor, boast.m_sRewardID, BoastCarColor, /*small*/ true);
            car->Owner()->SetActive(true);
    }
}

// Both hooks are filled in while globals are initialised, and the flag is there only to make the
// assignment run.
const bool hooked = (boastHooks =
                         {
                             .text =
                                 [](const VChatUserNoticeMsg& boast) {
                                     return AccountData::MakeUserNotice(boast, /*useColor*/ false, /*useNick*/ true);
                                 },
                             .showReward = ShowReward,
                         },
                     true);

}  // namespace
