/*
 * Keeps a board of missions in step with the account's records, with one detail panel that slides
 * open under a row. A change event leads to RestartBuild, whose routine sorts the rows and either
 * rebinds them in place or rebuilds the list and opens a finished mission. The weekly and
 * achievement boards supply the rows, their weights and the finished mission, and subscribe in Set
 * and unsubscribe in End. The rows are pointers into the static mission tables, so the boards own
 * none of them.
 */
#include "service/missions/BaseMission.h"
#include "net/MissionRequests.h"

#include "account/AccountDataMissions.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictMission.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lists/UIListSlideManager.h"
#include "service/missions/MissionDetail.h"
#include "service/missions/MissionReceipt.h"
#include "ui/BroadCaster.h"
#include "ui/tween/Tweens.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(BaseMission, Component);
REGISTER_COMPONENT(WeeklyMission, BaseMission);
REGISTER_COMPONENT(Achievement, BaseMission);

namespace {

constexpr float detailExtent = 350;
constexpr float detailOpenSeconds = 0.15f;
constexpr float rebuildDelaySeconds = 0.15f;
constexpr float gaugeInset = 4;
constexpr float alarmWhiteSeconds = 0.05f;

/// Sorts by the rows' weights, the lightest first.
void SortByWeight(BaseMission::Rows& rows, const auto& weigh) {
    std::vector<std::pair<int64_t, const VDictMissionInfo*>> weighed;
    for (const VDictMissionInfo* row : rows) weighed.emplace_back(weigh(*row), row);
    std::ranges::stable_sort(weighed, {}, &std::pair<int64_t, const VDictMissionInfo*>::first);
    for (size_t at = 0; at < rows.size(); ++at) rows[at] = weighed[at].second;
}

}  // namespace

void BlinkAlarm(Ref<SceneObject> mark, bool show) {
    // The mark is optional; without one there is nothing to blink.
    if (!mark) return;
    mark->SetActive(show);
    if (!show) return;
    UITweenColor::Start(mark, Color::Clear, Color::White, TWParam::New(alarmWhiteSeconds));
    UITweenAlpha::Start(
        mark, 0, 1, TWParam::New(UIEltBase::alarmTwinkleTime)->Loop(TWLoop::PingPong)->Curve(UIEltBase::alarmTwinkle));
}

// The board

void BaseMission::Describe(Type<BaseMission>& type) {
    type.Field("missionReceiptInfo", &BaseMission::missionReceiptInfo)
        .Field("listMissions", &BaseMission::listMissions)
        .Field("slideMgr", &BaseMission::slideMgr)
        .Field("rtDetailBack", &BaseMission::rtDetailBack)
        .Field("detailMission", &BaseMission::detailMission);
}

void BaseMission::OnCreate() {
    // The slide manager calls back when a detail opens; the answer is the room that the panel
    // needs.
    slideMgr->RegistCallback([this](int64_t uid) { return showPanelFunc(uid); });
}

void BaseMission::OnActivate() {
    // Takes the id that was kept when the board was hidden and clears it in the same step, so it
    // is reopened once at most, and only if its row still exists.
    const int64_t previous = std::exchange(prevShowDetailID, -1);
    if (previous != -1 && listMissions->GetElt(previous)) slideMgr->ShowDetail(previous);
}

void BaseMission::OnBeforeDeactive() {
    // Stopped first, so that a rebuild waiting at one of its pauses cannot go on changing the list
    // of a hidden board.
    building.Stop();
    const int64_t open = slideMgr->GetDetailTargetID();
    if (open != -1) slideMgr->HideDetail(open);
    // Remembers the id read before the detail was closed, or -1 if none was open, for OnActivate
    // to restore.
    prevShowDetailID = open;
    slideMgr->Stop("SlideElt");
    if (missionReceiptInfo) missionReceiptInfo->Close();
}

const VDictMissionInfo* BaseMission::Find(int64_t uid) const {
    // The ids are widened to 64 bits, the type of the rows' ids in the list, and an unknown id
    // gives null.
    const auto row =
        std::ranges::find(listMissionInfo, uid, [](const auto* each) { return int64_t{each->m_sMissionID}; });
    return row == listMissionInfo.end() ? nullptr : *row;
}

void BaseMission::selectMission(int64_t uid) {
    // Needs both the mission and its built row, as the detail opens at that row.
    if (Find(uid) && listMissions->GetElt(uid)) slideMgr->ShowDetail(uid);
}

float BaseMission::showPanelFunc(int64_t uid) {
    if (const VDictMissionInfo* row = Find(uid)) detailMission->Set(ItemOf(row), Kind());
    // The backdrop grows from nothing to its own offset plus 350: an anchored y of -20 gives a
    // height of 330.
    UITweenSizeY::Start(rtDetailBack->Owner(), 0, rtDetailBack->AnchoredPosition().y + detailExtent,
                        TWParam::New(detailOpenSeconds));
    return detailExtent;
}

void BaseMission::RestartBuild() {
    if (!Owner()->ActiveInHierarchy()) return;
    // One rebuild at a time: the routine pauses midway, and two of them would clear and fill the
    // same list in turns.
    building.Stop();
    building = Start(_setMission());
}

Routine BaseMission::_setMission() {
    // Sorts a copy, so listMissionInfo keeps its order and equal weights fall the same way in
    // every build.
    Rows sorted = listMissionInfo;
    sortMission(sorted);
    const auto& rows = listMissions->GetEltList();
    const int64_t openID = slideMgr->GetDetailTargetID();
    // Compares ids place by place: rows 3, 1, 2 against a sorted 3, 2, 1 differ at the second
    // place and call for a rebuild. A differing count is enough by itself.
    bool changed = rows.size() != sorted.size();
    for (size_t at = 0; !changed && at < rows.size(); ++at) changed = rows[at]->GetID() != sorted[at]->m_sMissionID;

    if (!changed) {
        // With the same order the rows just take the new records, so an open detail stays open and
        // is refreshed too.
        for (size_t at = 0; at < rows.size(); ++at) rows[at]->Bind(ItemOf(sorted[at]));
        if (openID != -1)
            if (const VDictMissionInfo* row = Find(openID)) detailMission->Set(ItemOf(row), Kind());
        co_return;
    }
    if (openID != -1) {
        slideMgr->HideDetail(openID);
        // Gives the detail time to slide shut before its row is removed.
        co_await Seconds(rebuildDelaySeconds);
    }
    listMissions->RemoveAllElt(/*immediately*/ true);
    std::vector<ListItem> items;
    for (const VDictMissionInfo* row : sorted) items.push_back(ItemOf(row));
    listMissions->Set(ListData(items), [this](int64_t uid) { selectMission(uid); });

    const int64_t complete = getCompleteID(sorted);
    if (complete == -1) co_return;
    // Capped by the number of missions, since a short list would otherwise never reach the
    // threshold and the wait would not end.
    const size_t threshold = std::min<size_t>(THRESHOLD_SHOW_DETAIL, sorted.size());
    co_await Until([this, threshold] { return listMissions->GetEltList().size() >= threshold; });
    // The finished mission is the first of the sorted rows, so its row is among those that have
    // been waited for.
    slideMgr->ShowDetail(complete);
}

// The weekly board

void WeeklyMission::OnCreate() {
    // Filled once, as the weekly table does not change with the player's progress; the records are
    // looked up when sorting.
    for (const auto& [id, row] : Data::Mission().m_dicMissionWeekly) listMissionInfo.push_back(&row);
    BaseMission::OnCreate();
}

void WeeklyMission::Set() {
    BroadCaster::OnChangeMission.Add(this, &WeeklyMission::setMission);
    setMission();
}

void WeeklyMission::End() { BroadCaster::OnChangeMission.RemoveOwner(this); }
void WeeklyMission::setMission() { RestartBuild(); }

void WeeklyMission::OnActivate() {
    BaseMission::OnActivate();
    BroadCaster::OnChangeMissionRemainTime.Raise();
}

void WeeklyMission::sortMission(Rows& rows) const {
    SortByWeight(rows, [](const VDictMissionInfo& row) {
        // A mission without a record is weighed with a null one.
        return row.GetWeight(
            FindBy(AccountData::GetWeeklyMission(), &VMissionInfo::m_sMissionID, row.m_sMissionID).get());
    });
}

int64_t WeeklyMission::getCompleteID(const Rows& sorted) const {
    if (sorted.empty()) return -1;
    const auto record =
        FindBy(AccountData::GetWeeklyMission(), &VMissionInfo::m_sMissionID, sorted.front()->m_sMissionID);
    // Looks at the first row alone, relying on the weights to bring a due reward to the front. An
    // unfinished or already rewarded mission gives -1, and nothing opens by itself.
    if (!record || !record->bComplete || record->m_bReward) return -1;
    return record->m_sMissionID;
}

// The achievement board

void Achievement::Describe(Type<Achievement>& type) {
    type.Field("textAchieveLevel", &Achievement::textAchieveLevel)
        .Field("textAchieveExp", &Achievement::textAchieveExp)
        .Field("rtAchieveExpGauge", &Achievement::rtAchieveExpGauge)
        .Field("imgBtnRewardLv", &Achievement::imgBtnRewardLv)
        .Field("textBtnRewardLv", &Achievement::textBtnRewardLv)
        .Field("rtNotReachMaxLv", &Achievement::rtNotReachMaxLv)
        .Field("textMaxLevel", &Achievement::textMaxLevel)
        .Field("objBtnReceiveAlarm", &Achievement::objBtnReceiveAlarm)
        .Operation("OnClickShowRewardByLevelUp", &Achievement::OnClickShowRewardByLevelUp)
        .Operation("OnClickReceiveAchieveLevelUp", &Achievement::OnClickReceiveAchieveLevelUp);
}

void Achievement::OnCreate() {
    BaseMission::OnCreate();
    for (const auto& [level, row] : Data::Mission().m_dicAchieveLv) listAchieveLvInfo.push_back(&row);
    // Neither the gauge nor the top-level text shows until updateAchieveExp knows which one
    // applies.
    rtNotReachMaxLv->Owner()->SetActive(false);
    textMaxLevel->Owner()->SetActive(false);
    maxAchieveLv = Data::Mission().GetMaxAchieveLevel();
    UIEnabler::Set(imgBtnRewardLv->Owner(), false);
}

// The cast makes the item carry the achievement type. It holds because this board lists nothing
// but steps of achievements.
ListItem Achievement::ItemOf(const VDictMissionInfo* row) const { return static_cast<const VDictAchieveInfo*>(row); }

// A change of the achievements rebuilds the whole board, while a change of experience refreshes
// just the level and gauge.
void Achievement::Set() {
    updateAchieveInfo();
    BroadCaster::OnChangeAchieve.Add(this, &Achievement::updateAchieveInfo);
    BroadCaster::OnChangeAchieveExp.Add(this, &Achievement::updateAchieveExp);
}

void Achievement::End() {
    BroadCaster::OnChangeAchieve.RemoveOwner(this);
    BroadCaster::OnChangeAchieveExp.RemoveOwner(this);
}

void Achievement::updateAchieveInfo() {
    // An inactive board is left as it is, so its rows are not brought up to date until the next
    // call while it is active.
    if (!Owner()->ActiveInHierarchy()) return;
    // Builds one row per achievement, not one per step: a record at step 3 lists step 3, and an
    // achievement without a record lists its first step.
    listMissionInfo.clear();
    for (const auto& [id, steps] : Data::Mission().m_dicAchieve) {
        // The check for emptiness has to come first, because the rest reads the front step.
        if (steps.empty() || AccountData::isExceptAchieve(steps.front()->m_byMissionType)) continue;
        const auto record =
            FindBy(AccountData::GetAchievements(), &VAchieveInfo::m_sAchieveID, steps.front()->m_sMissionID);
        // A step that the table lacks, as a server may send, shows the first.
        const VDictMissionInfo* step =
            record ? Data::Mission().GetMissionInfo(EMission::Achieve, id, record->m_byRewardStep) : nullptr;
        listMissionInfo.push_back(step ? step : steps.front());
    }
    setMission();
}

void Achievement::setMission() {
    updateAchieveExp();
    setRewardButtonState();
    RestartBuild();
}

/// Weighed by the step whose reward is due, which is the one that is listed.
void Achievement::sortMission(Rows& rows) const {
    // With no records at all, the table's order is kept.
    if (AccountData::GetAchievements().empty()) return;
    SortByWeight(rows, [](const VDictMissionInfo& row) {
        const auto record = FindBy(AccountData::GetAchievements(), &VAchieveInfo::m_sAchieveID, row.m_sMissionID);
        // Without a record, step 1 is weighed; if the table lacks the step, the listed row is
        // weighed instead.
        const VDictMissionInfo* step =
            Data::Mission().GetMissionInfo(EMission::Achieve, row.m_sMissionID, record ? record->m_byRewardStep : 1);
        return (step ? *step : row).GetWeight(record.get());
    });
}

int64_t Achievement::getCompleteID(const Rows& sorted) const {
    if (AccountData::GetAchievements().empty() || sorted.empty()) return -1;
    const VDictMissionInfo& first = *sorted.front();
    const auto record = FindBy(AccountData::GetAchievements(), &VAchieveInfo::m_sAchieveID, first.m_sMissionID);
    // Reaching the target exactly is enough: 50 of 50 counts as complete.
    if (!record || record->m_nCurValue < DictMission::GetTargetValueOnMission(first)) return -1;
    if (AccountData::isEndAchieve(static_cast<const VDictAchieveInfo&>(first))) return -1;
    return record->m_sAchieveID;
}

void Achievement::updateAchieveExp() {
    const uint8_t level = AccountData::LevelAchieve();
    textAchieveLevel->SetText(fmt::format("{:02}", level));
    const bool atTop = maxAchieveLv == level;
    rtNotReachMaxLv->Owner()->SetActive(!atTop);
    textMaxLevel->Owner()->SetActive(atTop);
    // At the top level there is no next one to fill the gauge for.
    if (atTop) return;
    const auto row = Data::Mission().m_dicAchieveLv.find(level);
    // A level missing from the table needs 0, and the rate is then set to 0 rather than divided by
    // it.
    const int32_t needed = row == Data::Mission().m_dicAchieveLv.end() ? 0 : row->second.m_nAchieveExp;
    textAchieveExp->SetText(fmt::format("{} / {}", STR::Grouped(AccountData::ExpAchieve()), STR::Grouped(needed)));
    const float rate = needed == 0 ? 0 : Math::Clamp01(static_cast<float>(AccountData::ExpAchieve()) / needed);
    // The inset comes off the parent's width before scaling: 50 of 100 in a parent 204 wide gives
    // 0.5 * (204 - 4) = 100. The clamp keeps surplus experience from overrunning the frame.
    rtAchieveExpGauge->SetWidth(rate * (rtAchieveExpGauge->Owner()->Parent()->GetRect()->Width() - gaugeInset));
}

void Achievement::setRewardButtonState() {
    if (!Data::Mission().m_dicAchieveLv.contains(AccountData::LevelAchieve())) return;
    // Kept in a field so that the button's look, the blinking mark and the click handler all go by
    // the same answer.
    isEnableReceiveReward = AccountData::CheckAlarmAchieveReceiveReward();
    UIEnabler::Set(imgBtnRewardLv->Owner(), isEnableReceiveReward);
    BlinkAlarm(objBtnReceiveAlarm, isEnableReceiveReward);
}

void Achievement::OnClickShowRewardByLevelUp() { missionReceiptInfo->Set(EMission::Achieve, listAchieveLvInfo); }

void Achievement::OnClickReceiveAchieveLevelUp() {
    // The click is checked against the kept flag, so a tap on the disabled button sends no
    // request.
    if (isEnableReceiveReward) MissionRequests::AchieveLvRewardReceipt_REQ();
}
