// The events of the table, whose days count from an account's first. Those that an operator would start stay closed.
// The list tells an event a day before it starts, so that a page left open sees it begin.

#include "data/Data.h"
#include "data/DictMission.h"
#include "standin/game/GameService.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

int64_t StepKey(int16_t group, uint8_t missionType, uint8_t step) {
    return VEventInfo::GenerateUID(group, missionType) | step;
}

int64_t StepKey(const VDictEventInfo& row) { return StepKey(row.m_sGroupID, row.m_byMissionType, row.m_byStep); }

Seconds Start(const VDictEventInfo& row, const Player& player) {
    return player.createdAt + row.m_byStartDay * secondsPerDay;
}

Seconds End(const VDictEventInfo& row, const Player& player) {
    return Start(row, player) + row.m_byProgressPeriod * secondsPerDay;
}

constexpr Seconds toldAhead = secondsPerDay;

/// The steps of the events that have not ended and start within `ahead` of now.
RowList<VDictEventInfo> Steps(const Player& player, Seconds now, Seconds ahead) {
    RowList<VDictEventInfo> steps;
    for (const VDictEventInfo& row : Data::Mission().m_listEvent)
        if (!row.m_bIsTool && player.info.m_sAccountLv >= row.m_sLimitLv && now + ahead >= Start(row, player) &&
            now < End(row, player))
            steps.push_back(&row);
    return steps;
}

/// Only these count, light the alarm and pay.
RowList<VDictEventInfo> OpenSteps(const Player& player, Seconds now) { return Steps(player, now, 0); }

int32_t Progress(const VDictEventInfo& row, const Player& player) {
    if (row.m_byMissionType == static_cast<uint8_t>(EMissionType::AccountLv)) return player.info.m_sAccountLv;
    const auto count = player.deeds.find(row.m_byMissionType);
    return count == player.deeds.end() ? 0 : count->second;
}

bool IsReached(const VDictEventInfo& row, const Player& player) { return Progress(row, player) >= row.m_nCondition1; }

bool IsPaid(const VDictEventInfo& row, const Player& player) {
    return std::ranges::count(player.eventStepsPaid, StepKey(row)) > 0;
}

std::shared_ptr<VEventInfo> Describe(const VDictEventInfo& row, const Player& player, Seconds now) {
    auto step = std::make_shared<VEventInfo>();
    step->m_sGroupID = row.m_sGroupID;
    step->m_byMissionType = row.m_byMissionType;
    step->m_byStep = row.m_byStep;
    step->m_nGoalValue = row.m_nCondition1;
    // One that has yet to start shows no progress, which would light the client's alarm for a step it cannot take.
    step->m_nCurValue = now < Start(row, player) ? 0 : std::min(Progress(row, player), row.m_nCondition1);
    step->m_bReward = IsPaid(row, player);
    step->m_bIsOrder = row.m_bIsOrder;
    step->m_fRemainStart = static_cast<float>(std::max(Start(row, player) - now, Seconds{0}));
    step->m_fRemainFinish = static_cast<float>(End(row, player) - now);
    return step;
}

void ListEvents(Call& call) {
    const Seconds now = call.realm.now();
    RecordList<VEventInfo> steps;
    for (const VDictEventInfo* row : Steps(call.player, now, toldAhead))
        steps.push_back(Describe(*row, call.player, now));
    call.Reply(steps, RecordList<VEventDoubleInfo>());
}

void PayEventStep(Call& call) {
    const auto group = call.Take<int16_t>();
    const auto missionType = call.Take<uint8_t>();
    const auto step = call.Take<uint8_t>();
    const int64_t key = StepKey(group, missionType, step);
    const RowList<VDictEventInfo> open = OpenSteps(call.player, call.realm.now());
    const auto row = std::ranges::find(open, key, [](const VDictEventInfo* each) { return StepKey(*each); });
    Require(row != open.end() && IsReached(**row, call.player), eFRET_EVENT_COMPLETE_NOT);
    Require(!IsPaid(**row, call.player), eFRET_REWARD_ALREADY);

    VItemList changes;
    for (const VItemInfo& reward : (*row)->m_listRewardItemInfo) call.player.Grant(reward, changes);
    call.player.CountCarsGained(changes);
    call.player.eventStepsPaid.push_back(key);
    call.Reply(changes, group, missionType, step);
}

const Routes routes = {{eEventList_REQ, ListEvents}, {eEventReward_REQ, PayEventStep}};

}  // namespace

bool HasEventRewardWaiting(const Player& player, Seconds now) {
    return std::ranges::any_of(OpenSteps(player, now), [&](const VDictEventInfo* row) {
        return IsReached(*row, player) && !IsPaid(*row, player);
    });
}

}  // namespace StandIn
