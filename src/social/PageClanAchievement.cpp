/*
 * Shows the clan's achievements, one row per achievement at its current step, with a sliding panel
 * for the description and rewards of the chosen one. Set drives a refresh: it picks the table rows
 * that match the account's records, then starts a routine that re-binds the rows in place or
 * rebuilds the list. Page and rows look progress up in the account by achievement id, so the new
 * records must be stored there before Set is called.
 */
#include "social/PageClanAchievement.h"

#include <algorithm>
#include <set>

#include "account/AccountDataClan.h"
#include "account/AccountDataMissions.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictMission.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltItemSlot.h"
#include "lists/UIList.h"
#include "lists/UIListSlideManager.h"
#include "net/ClanShopRequests.h"
#include "startup/AssetMgr.h"
#include "ui/Any.h"
#include "ui/PageMgr.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/TextFit.h"
#include "wire/MissionRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageClanAchievement, Page);
REGISTER_COMPONENT(UIEltClanAchievement, UIEltSlide);

namespace {

constexpr float closeSeconds = 0.15f;
constexpr float fadeSeconds = 0.3f, fadeDelay = 0.05f, fadedAlpha = 0.31f;
constexpr float panelBase = 218, panelFoot = 42;
constexpr float noRewardShift = 20;
constexpr Color finishedGrey{128 / 255.f, 128 / 255.f, 128 / 255.f, 1};
constexpr int fillInset = 4;

// Null when the clan has no record of that id. The raw pointer owns nothing, so use it at once and
// don't keep it past a change of the account's list.
const VAchieveInfo* ClanRecordOf(int16_t id) {
    return FindBy(AccountData::AchievementsMyClan(), &VAchieveInfo::m_sAchieveID, id).get();
}

}  // namespace

void PageClanAchievement::Describe(::Type<PageClanAchievement>& type) {
    type.Field("textRemainInit", &PageClanAchievement::textRemainInit)
        .Field("listAchievement", &PageClanAchievement::listAchievement)
        .Field("rtDetailRewardMine", &PageClanAchievement::rtDetailRewardMine)
        .Field("rtDetailRewardClan", &PageClanAchievement::rtDetailRewardClan)
        .Field("slideMgr", &PageClanAchievement::slideMgr)
        .Field("textDesc", &PageClanAchievement::textDesc);
}

// Only sends the request; the page itself is added when the reply is handled.
void PageClanAchievement::Open() { ClanShopRequests::AchieveClanList_REQ(); }

// The order matters: SetReward finds its slots by position, so on each side the plain pair must
// come before the "Ex" pair to be index 0 and 1.
void PageClanAchievement::OnCreate() {
    Page::OnCreate();
    RegistRewardUI(true, "");
    RegistRewardUI(true, "Ex");
    RegistRewardUI(false, "");
    RegistRewardUI(false, "Ex");
    slideMgr->RegistCallback([this](int64_t uid) { return showPanelFunc(uid); });
}

// A slot and its name are stored together or not at all, which keeps the two lists of a side
// equally long and lets one index serve both.
void PageClanAchievement::RegistRewardUI(bool isMine, std::string_view addName) {
    const std::string side = isMine ? "Inner/Rewards/Mine/" : "Inner/Rewards/Clan/";
    const Ref<SceneObject> panel = Any::Child(slideMgr, "Panel", false);
    const Ref<SceneObject> root = panel ? panel : slideMgr->Owner();
    const Ref<UIEltItemSlot> slot = Any::Child<UIEltItemSlot>(root, side + "Reward" + std::string(addName), false);
    const Ref<Text> name = Any::Child<Text>(root, side + "RewardName" + std::string(addName), false);
    if (!slot || !name) return;
    (isMine ? listRewardsSlotMine : listRewardsSlotClan).push_back(slot);
    (isMine ? listRewardsNameMine : listRewardsNameClan).push_back(name);
    // Taken before SetReward first moves or recolours the name, since this is the look it goes
    // back to.
    nameLooks[name.Get()] = {name->GetRect()->AnchoredPosition(), name->GetColor()};
}

void PageClanAchievement::Set(int32_t achieveInitTime) {
    textRemainInit->SetText(STR::Get("UI_0308", STR::TIME(achieveInitTime, /*showLevel*/ 1, /*showSec*/ false)));
    refreshAchievements();
    // An earlier refresh may still be waiting for the panel to close; left running, it would
    // rebuild the list from the older rows.
    Stop(refreshing);
    refreshing = Start(updateAchievement());
}

std::vector<const VDictAchieveClanInfo*> PageClanAchievement::StepRows() {
    std::vector<const VDictAchieveClanInfo*> rows;
    const auto& table = Data::Mission().m_dicAchieveClan;
    std::set<int16_t> taken;
    for (const auto& info : AccountData::AchievementsMyClan()) {
        if (!info) continue;
        const auto steps = table.find(info->m_sAchieveID);
        // An id the table does not know has no row; a step out of range shows the nearest one. The rows are kept by
        // achievement, and the first entry of one is the one that the row reads.
        if (steps == table.end() || steps->second.empty() || !taken.insert(info->m_sAchieveID).second) continue;
        const int last = static_cast<int>(steps->second.size());
        // Steps count from 1 and the vector from 0. With three steps, a record at step 0 gives the
        // first row, and one at step 5 gives step 3, index 2. The check for an empty vector above
        // keeps last at 1 or more, as clamp needs.
        const int step = std::clamp(static_cast<int>(info->m_byRewardStep), 1, last);
        rows.push_back(steps->second.at(step - 1));
    }
    return rows;
}

void PageClanAchievement::refreshAchievements() { listAchieveInfo = StepRows(); }

// Rows with a lower weight stand higher in the list. An achievement without a record is weighed as
// step 1 with no progress.
int64_t PageClanAchievement::Weight(const VDictAchieveClanInfo& row) {
    const VAchieveInfo* info = ClanRecordOf(row.m_sMissionID);
    const uint8_t rewardStep = info ? info->m_byRewardStep : 1;
    const auto* mission = dynamic_cast<const VDictAchieveInfo*>(
        Data::Mission().GetMissionInfo(EMission::ClanAchieve, row.m_sMissionID, rewardStep));
    // The row itself stands in when the lookup finds nothing or a mission of another type.
    if (!mission) mission = &row;
    const int32_t current = info ? info->m_nCurValue : 0;
    return mission->getWeight(current, DictMission::GetTargetValueOnMission(*mission),
                              AccountData::isEndAchieve(info, /*isClan*/ true), rewardStep);
}

// Sorts its own copy, so listAchieveInfo keeps the order of the account's records.
std::vector<const VDictAchieveClanInfo*> PageClanAchievement::sortAchieve(
    std::vector<const VDictAchieveClanInfo*> rows) {
    std::ranges::sort(rows, [](const auto* a, const auto* b) { return Weight(*a) < Weight(*b); });
    return rows;
}

Routine PageClanAchievement::updateAchievement() {
    const std::vector<const VDictAchieveClanInfo*> sorted = sortAchieve(listAchieveInfo);

    const std::vector<Ref<UIElt>>& rows = listAchievement->GetEltList();
    const int64_t open = slideMgr->GetDetailTargetID();
    bool changed = rows.size() != sorted.size();
    // Only ids and their order count. Ids 3, 7 turning into 7, 3 force a rebuild, while a new step
    // of 3 in the same place is just re-bound. The size test comes first and keeps sorted[i] in
    // range.
    for (size_t i = 0; !changed && i < rows.size(); ++i) changed = rows[i]->GetID() != sorted[i]->m_sMissionID;

    if (!changed) {
        for (size_t i = 0; i < rows.size(); ++i) rows[i]->Bind(ListItem(sorted[i]));
        // -1 means that no panel is open. An open one is filled again, because its achievement may
        // have moved on to a step with other text and rewards.
        if (open != -1)
            if (const auto row = std::ranges::find(sorted, open, &VDictAchieveClanInfo::m_sMissionID);
                row != sorted.end())
                setDetail(**row);
        co_return;
    }
    if (open != -1) {
        // The panel belongs to a row that is about to go, so it is closed first and given its time
        // before the rows are removed.
        slideMgr->HideDetail(open);
        co_await Seconds(closeSeconds);
    }
    listAchievement->RemoveAllElt(/*immediately*/ true);
    listAchievement->Set(ListData(sorted), [this](int64_t uid) { selectAchieve(uid); });
}

void PageClanAchievement::selectAchieve(int64_t uid) { slideMgr->ShowDetail(uid); }

// Called by the slide manager for the row being opened; the result is the panel's height. The text
// has to be set before it is measured: a description 60 high gives 60 + 218 + 42 = 320.
float PageClanAchievement::showPanelFunc(int64_t uid) {
    const Ref<UIEltClanAchievement> row = listAchievement->GetElt(uid).As<UIEltClanAchievement>();
    if (row && row->StepRow()) setDetail(*row->StepRow());
    for (const Ref<RectTransform> area : {rtDetailRewardMine, rtDetailRewardClan})
        if (area)
            UITweenAlpha::Start(area->Owner(), 0, fadedAlpha,
                                TWParam::New(fadeSeconds, fadeDelay)->Curve(TWCurve::CurveLevel2));
    return textDesc->PreferredHeight() + panelBase + panelFoot;
}

// Both indexes are filled on both sides even when there are fewer rewards, since SetReward also
// clears what the previous achievement left there.
void PageClanAchievement::setDetail(const VDictAchieveClanInfo& row) {
    textDesc->SetText(AccountData::GetDetailMisson(&row));
    SetReward(row.m_listRewardItemInfo, 0, true);
    SetReward(row.m_listRewardItemInfo, 1, true);
    const std::vector<VItemInfo> forClan{row.m_ClanRewardItemInfo};
    SetReward(forClan, 0, false);
    SetReward(forClan, 1, false);
}

void PageClanAchievement::SetReward(const std::vector<VItemInfo>& rewards, int32_t index, bool isMine) {
    const auto& slots = isMine ? listRewardsSlotMine : listRewardsSlotClan;
    // Checks against the slots found in OnCreate, not the rewards; a missing reward is dealt with
    // below.
    if (index < 0 || index >= static_cast<int32_t>(slots.size())) return;
    const Ref<UIEltItemSlot> slot = slots[index];
    const Ref<Text> name = (isMine ? listRewardsNameMine : listRewardsNameClan)[index];
    const auto& [place, colour] = nameLooks.at(name.Get());
    // Back to the template's look before each fill.
    slot->Owner()->SetActive(true);
    name->Owner()->SetActive(true);
    name->SetColor(colour);
    name->GetRect()->SetAnchoredPosition(place);

    // An entry of type None counts as no reward, just like an index past the end.
    const bool has = index < static_cast<int32_t>(rewards.size()) && rewards[index].m_eType() != EItemType::None;
    if (has) {
        // The slot gets its own copy of the item, as forClan in setDetail is gone once that call
        // returns.
        slot->Bind(ListItem(std::make_shared<VItemInfo>(rewards[index])));
        slot->SetIconColor(Color::White);
        name->SetText(Data::GetItemName(rewards[index], false, false));
        return;
    }
    slot->Owner()->SetActive(false);
    // Without a reward the second name is hidden, while the first stays to show the grey UI_0176
    // text.
    if (index != 0) return name->Owner()->SetActive(false);
    name->SetText(STR::Get("UI_0176"));
    name->SetColor(finishedGrey);
    // Shifted from the saved place, not the current one, so repeated empty fills don't add up: a
    // name at x 10 goes to 30 each time.
    name->GetRect()->SetAnchoredPosition(place + Vector2{noRewardShift, 0});
}

// A row

void UIEltClanAchievement::Describe(::Type<UIEltClanAchievement>& type) {
    type.Field("rtProgress", &UIEltClanAchievement::rtProgress)
        .Field("textProgress", &UIEltClanAchievement::textProgress)
        .Field("rtProgressFill", &UIEltClanAchievement::rtProgressFill)
        .Field("headStep", &UIEltClanAchievement::headStep)
        .Field("objBtnProgress", &UIEltClanAchievement::objBtnProgress)
        .Field("objBtnCompleted", &UIEltClanAchievement::objBtnCompleted);
    type.Field("objFinishAchieve", &UIEltClanAchievement::objFinishAchieve)
        .Operation("OnClickState", &UIEltClanAchievement::OnClickState)
        .Operation("OnClickReward", &UIEltClanAchievement::OnClickReward);
}

void UIEltClanAchievement::SetObj(const ListItem& obj) {
    row = obj.As<const VDictAchieveClanInfo*>();
    infoDict = row;
}

void UIEltClanAchievement::setDictInfo() {
    // Cleared first, so a row without data doesn't keep the record of its former achievement.
    info = nullptr;
    if (!row) return;
    info = FindBy(AccountData::AchievementsMyClan(), &VAchieveInfo::m_sAchieveID, row->m_sMissionID);
    isFinishAchieve = AccountData::isEndAchieve(*row);
}

// A row re-bound in place takes the look of its record now, finished or not, and a finished one keeps its last icon.
void UIEltClanAchievement::Set() {
    setDictInfo();
    if (!row) return;
    SetText(textTitle, STR::Get(row->m_strName.m_strID));
    SetText(headStep, std::to_string(row->m_byStep));
    const bool complete = isComplete();
    // Exactly one of the three states is on: in progress, completed with the reward still to take,
    // or finished.
    if (objBtnProgress) objBtnProgress->SetActive(!isFinishAchieve && !complete);
    if (objBtnCompleted) objBtnCompleted->SetActive(!isFinishAchieve && complete);
    if (objFinishAchieve) objFinishAchieve->SetActive(isFinishAchieve);
    const Color tint = isFinishAchieve ? finishedGrey : Color::White;
    SetFontColor(textTitle, tint);
    SetFontColor(headStep, tint);
    SetColor(icon, tint);
    if (rtProgress) rtProgress->Owner()->SetActive(!isFinishAchieve);
    if (isFinishAchieve) return;

    const int32_t current = info ? info->m_nCurValue : 0;
    const int32_t target = DictMission::GetTargetValueOnMission(*row);
    // A target of 0 or less gives a full bar and avoids the division; progress beyond the target
    // stops at 1.
    const float ratio = target > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.f, 1.f) : 1;
    // The inset is taken off before scaling: 30 of 120 on a bar 204 wide fills 0.25 * 200 = 50.
    if (rtProgress && rtProgressFill) rtProgressFill->SetWidth(ratio * (rtProgress->Width() - fillInset));
    SetText(textProgress, fmt::format("{} / {}", STR::Grouped(current), STR::Grouped(target)));
    int iconType = row->m_byMissionType;
    // Types 36 and 34 borrow the icons of 16 and 31. The number is padded to two digits, so type 5
    // loads iconmission05.
    if (iconType == 36) iconType = 16;
    if (iconType == 34) iconType = 31;
    if (icon) icon->SetTexture(AssetMgr::obj->GetTexture(fmt::format("iconmission{:02}", iconType)));
}

// Gives every step of every achievement in the table, not just the steps the list shows.
std::vector<const VDictAchieveInfo*> UIEltClanAchievement::getDict() const {
    std::vector<const VDictAchieveInfo*> rows;
    for (const auto& [id, steps] : Data::Mission().m_dicAchieveClan)
        rows.insert(rows.end(), steps.begin(), steps.end());
    return rows;
}

void UIEltClanAchievement::OnClickState() {
    if (!row) return;
    if (const Ref<Page> page = Page::Obj<PageClanAchievement>()) page->ClosePage();
    AccountData::MoveToMission(AccountData::GetMissionIconName(*row));
}

void UIEltClanAchievement::OnClickReward() {
    // The record is the one found at the last bind; a row without one has nothing to claim and
    // sends no request.
    if (!info) return;
    ClanShopRequests::AchieveClanRewardReceipt_REQ(info->m_sAchieveID);
    AccountData::SetRewardMissionData(EMission::ClanAchieve, info->m_sAchieveID);
}
