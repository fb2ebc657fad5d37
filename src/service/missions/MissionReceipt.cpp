/*
 * Shows the rewards for completing a number of weekly missions or for reaching an achievement
 * level, and lets the player take them. The gauge displays the weekly count and opens the pop-up,
 * which keeps the reward rows as list items and fills its list with them. Each row compares its
 * own threshold with what the account has reached and already taken. A tap only sends a request;
 * gauge, pop-up and rows repaint when BroadCaster announces changed counts or achievements. Those
 * subscriptions are tied to their owners and have to be removed when the owner goes.
 */
#include "service/missions/MissionReceipt.h"
#include "net/MissionRequests.h"

#include "account/AccountDataMissions.h"
#include "data/Data.h"
#include "data/DictMission.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltItemSlot.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "service/missions/BaseMission.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/widgets/TextFit.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(MissionReceiptInfo, PopupWindow);
REGISTER_COMPONENT(UIEltMissionReceipt, UIElt);
REGISTER_COMPONENT(MissionGauge, Component);

namespace {

const Color red = Color::Rgb(0xd60000);
const Color grey = Color::Rgb(0x808080);
const Color taken = Color::Rgb(0xb4b4b4);
constexpr Color noRewardGrey{0.5f, 0.5f, 0.5f, 1};
constexpr int countTextSize = 30;
constexpr float noRewardShift = 40;

// Keeps the table's order and returns pointers to the table's own rows. The gauge takes the last
// one as the highest count, so the weekly rows must stand in ascending order.
std::vector<const VDictMissionCountReward*> WeeklyCountRewards() {
    std::vector<const VDictMissionCountReward*> rewards;
    for (const VDictMissionCountReward& row : Data::Mission().m_listMissionCountReward)
        if (!row.m_bIsDailyReward()) rewards.push_back(&row);
    return rewards;
}

// An entry counts only with both a type and an amount, so a level whose entries are all blank gets
// no row in the pop-up.
bool HasRealReward(const VDictAchieveLvInfo& level) {
    return std::ranges::any_of(level.m_listRewardItemInfo,
                               [](const VItemInfo& item) { return item.m_byType != 0 && item.m_nValue != 0; });
}

}  // namespace

// The pop-up

void MissionReceiptInfo::Describe(Type<MissionReceiptInfo>& type) {
    type.Field("imgBack", &MissionReceiptInfo::imgBack)
        .Field("imgTitle", &MissionReceiptInfo::imgTitle)
        .Field("listMissionReceipt", &MissionReceiptInfo::listMissionReceipt)
        .Field("textTitle", &MissionReceiptInfo::textTitle)
        .Operation("OnClickClose", &MissionReceiptInfo::OnClickClose);
}

void MissionReceiptInfo::Set(EMission kind, const std::vector<const VDictMissionCountReward*>& rows) {
    activeMissionType = kind;
    // Records which pointer type listElt holds. isEnableReceiveReward relies on it before reading
    // an item as a count reward, so it must change together with the list.
    levelRows = false;
    listElt.assign(rows.begin(), rows.end());
    refreshReceiptCnt();
}

void MissionReceiptInfo::Set(EMission kind, const std::vector<const VDictAchieveLvInfo*>& rows) {
    activeMissionType = kind;
    levelRows = true;
    listElt.clear();
    for (const VDictAchieveLvInfo* level : rows)
        if (HasRealReward(*level)) listElt.emplace_back(level);
    refreshReceiptCnt();
}

// Serves both the first opening and every later change of the counts. The balloon is looked up on
// first use, and nothing is filled if it doesn't show.
void MissionReceiptInfo::refreshReceiptCnt() {
    if (!balloon) balloon = GetComponent<UIEltTalkBalloon>();
    if (!balloon->Show()) return;
    switch (activeMissionType) {
        case EMission::Achieve: textTitle->SetText(STR::Get("UI_0357")); break;
        case EMission::WeeklyMission: textTitle->SetText(STR::Get("UI_0356")); break;
        case EMission::DailyMission: textTitle->SetText(STR::Get("UI_0355")); break;
        default: break;
    }
    listMissionReceipt->MoveScrollToTop(/*immediately*/ true);
    listMissionReceipt->Set(ListData(listElt));
    setBackColor(isEnableReceiveReward());
}

bool MissionReceiptInfo::isEnableReceiveReward() const {
    if (listElt.empty()) return false;
    if (!levelRows) {
        if (activeMissionType != EMission::WeeklyMission) return false;
        const VMissionCountInfo& counts = AccountData::GetMissionCount();
        // A reward is due when its count lies above what was taken and not above what was
        // completed. With 2 taken and 5 completed, the reward at 3 is due, while those at 2 and 7
        // are not.
        return std::ranges::any_of(listElt, [&](const ListItem& item) {
            const auto count = item.As<const VDictMissionCountReward*>()->m_byCompleteCount;
            return count > counts.m_byWeeklyReceiptCnt && count <= counts.m_byTotWeeklyCompleteCnt;
        });
    }
    // Levels need no search through the rows: reaching level 6 with rewards taken up to 4 leaves
    // some due.
    return activeMissionType == EMission::Achieve && AccountData::LevelAchieve() > AccountData::RewardLevelAchieve();
}

void MissionReceiptInfo::setBackColor(bool canReceive) {
    for (const Ref<Image> image : {imgTitle, imgBack}) UIEltBase::SetColor(image, canReceive ? red : grey);
}

void MissionReceiptInfo::OnActivate() {
    PopupWindow::OnActivate();
    BroadCaster::OnChangeMissionReceiptCount.Add(this, &MissionReceiptInfo::refreshReceiptCnt);
    // A level reward taken comes back as a new achievement list, not as a count.
    BroadCaster::OnChangeAchieve.Add(this, [this] { setBackColor(isEnableReceiveReward()); });
}

// Undoes OnActivate and empties the pop-up, so the next opening starts from the rows given to Set.
// Without the removals, a closed pop-up would go on reacting to broadcasts.
void MissionReceiptInfo::OnDeactivate() {
    PopupWindow::OnDeactivate();
    listMissionReceipt->RemoveAllElt(/*immediately*/ true);
    activeMissionType = EMission::None;
    listElt.clear();
    BroadCaster::OnChangeMissionReceiptCount.RemoveOwner(this);
    BroadCaster::OnChangeAchieve.RemoveOwner(this);
}

// Its rows

void UIEltMissionReceipt::Describe(Type<UIEltMissionReceipt>& type) {
    type.Operation("OnClickReceipt", &UIEltMissionReceipt::OnClickReceipt);
}

void UIEltMissionReceipt::OnCreate() {
    UIElt::OnCreate();
    textCount = Any::Child<Text>(eltRoot, "Header/Text");
    iconAchieveLv = Any::Child<RawImage>(eltRoot, "Header/Icon");
    textAchieveLv = Any::Child<Text>(eltRoot, "Header/Icon/Text");
    for (const char* suffix : {"", "Ex"}) {
        const auto slot = Any::Child<UIEltItemSlot>(eltRoot, fmt::format("Reward{}", suffix), false);
        const auto name = Any::Child<Text>(eltRoot, fmt::format("RewardName{}", suffix), false);
        // A reward needs both its slot and its name. Skipping incomplete pairs keeps the three
        // lists parallel, so one index serves them all.
        if (!slot || !name) continue;
        listRewardsItem.push_back(slot);
        listRewardsName.push_back(name);
        // The template's position is remembered because SetReward moves the name of an empty
        // reward; later fills start from this value and not from wherever the name was left.
        listRewardsNameX.push_back(name->GetRect()->AnchoredPosition().x);
    }
    // Kept because Set may widen the first name, and the row must be able to return to the
    // template's size.
    if (!listRewardsName.empty()) firstNameSize = listRewardsName.front()->GetRect()->SizeDelta();
    btnTake = Any::Child(eltRoot, "Take", false);
    textState = Any::Child<Text>(eltRoot, "State", false);
}

// Rows listen for as long as they exist, not just while active, so a reward taken changes the look
// of each row in the list and not only of the one tapped.
void UIEltMissionReceipt::OnBegin() {
    UIElt::OnBegin();
    BroadCaster::OnChangeMissionReceiptCount.Add(this, [this] { Set(); });
    BroadCaster::OnChangeAchieve.Add(this, [this] { Set(); });
}

void UIEltMissionReceipt::OnDispose() {
    BroadCaster::OnChangeMissionReceiptCount.RemoveOwner(this);
    BroadCaster::OnChangeAchieve.RemoveOwner(this);
    UIElt::OnDispose();
}

int64_t UIEltMissionReceipt::GetID() const { return rowId; }

void UIEltMissionReceipt::SetObj(const ListItem& obj) {
    if (const auto* count = obj.TryAs<const VDictMissionCountReward*>()) {
        type = EType::CountReward;
        infoDict = *count;
        // The threshold serves as the ID. A count of 5 and a level of 5 would collide, but the
        // pop-up lists only one kind at a time.
        rowId = (*count)->m_byCompleteCount;
    } else if (const auto* level = obj.TryAs<const VDictAchieveLvInfo*>()) {
        type = EType::AchieveLevelUp;
        infoDict = *level;
        rowId = (*level)->m_byAchieveLv;
    }
}

void UIEltMissionReceipt::Set() {
    // Restored before each fill, since the widening at the end depends on this fill's rewards.
    // Without it, a row that later shows two rewards would keep the wide first name and run under
    // the second.
    if (!listRewardsName.empty()) listRewardsName.front()->GetRect()->SetSizeDelta(firstNameSize);
    if (type == EType::CountReward) setCountReward();
    if (type == EType::AchieveLevelUp) setAchieveLevelUp();
    // A lone name takes the room of the hidden reward beside it rather than wrapping in its own.
    if (listRewardsName.size() > 1 && !listRewardsName.back()->Owner()->ActiveSelf())
        AnyStatic::ReachRightOf(listRewardsName.front()->GetRect(), listRewardsName.back()->GetRect());
}

// The caller must have set stateColor for this row already, as both the icon and the name take it.
// The index must be within the parallel lists; it isn't checked here.
void UIEltMissionReceipt::ShowItem(size_t at, const VItemInfo& item) {
    const Ref<UIEltItemSlot> slot = listRewardsItem[at];
    const Ref<Text> name = listRewardsName[at];
    slot->Owner()->SetActive(true);
    slot->Bind(ListItem(std::make_shared<VItemInfo>(item)));
    slot->SetIconColor(stateColor);
    name->Owner()->SetActive(true);
    name->SetText(Data::GetItemName(item, /*addColor*/ false, /*showDeltaVal*/ false));
    name->SetColor(stateColor);
    name->GetRect()->SetAnchoredPosition({listRewardsNameX[at], name->GetRect()->AnchoredPosition().y});
}

void UIEltMissionReceipt::setCountReward() {
    const auto* row = std::get<const VDictMissionCountReward*>(infoDict);
    if (row->m_bIsDailyReward()) return;
    textCount->Owner()->SetActive(true);
    textAchieveLv->Owner()->Parent()->SetActive(false);
    textCount->SetText(STR::Get("UI_0663", STR::SIZE(STR::Grouped(row->m_byCompleteCount), countTextSize)));
    const VMissionCountInfo& counts = AccountData::GetMissionCount();
    // With rewards taken up to 5, the rows for 3 and 5 are greyed and the one for 7 stays white.
    stateColor = counts.m_byWeeklyReceiptCnt < row->m_byCompleteCount ? Color::White : taken;
    textCount->SetColor(stateColor);
    ShowState(row->m_byCompleteCount <= counts.m_byWeeklyReceiptCnt,
              row->m_byCompleteCount <= counts.m_byTotWeeklyCompleteCnt);
    if (listRewardsItem.empty()) return;
    ShowItem(0, row->m_vRewardItemInfo);
    // A count reward has a single item, so the further slots are hidden; they may still show the
    // second reward of an earlier fill.
    for (size_t at = 1; at < listRewardsItem.size(); ++at) {
        listRewardsItem[at]->Owner()->SetActive(false);
        listRewardsName[at]->Owner()->SetActive(false);
    }
}

void UIEltMissionReceipt::setAchieveLevelUp() {
    // The variant must hold a level here, or std::get throws. SetObj sets type and infoDict
    // together, and Set picks this method by type.
    const auto* level = std::get<const VDictAchieveLvInfo*>(infoDict);
    textCount->Owner()->SetActive(false);
    textAchieveLv->Owner()->Parent()->SetActive(true);
    textAchieveLv->SetText(fmt::format("{:02}", level->m_byAchieveLv));
    stateColor = level->m_byAchieveLv > AccountData::RewardLevelAchieve() ? Color::White : taken;
    SetColor(iconAchieveLv, stateColor);
    textAchieveLv->SetColor(stateColor);
    ShowState(level->m_byAchieveLv <= AccountData::RewardLevelAchieve(),
              level->m_byAchieveLv <= AccountData::LevelAchieve());
    // One call for each reward the template may have. SetReward skips an index that the template
    // has no slot for, and treats one beyond the level's own rewards as empty.
    SetReward(0);
    SetReward(1);
}

// The server pays the next reward due, whichever row asks: a row that has none due says why in place of its button.
void UIEltMissionReceipt::ShowState(bool isTaken, bool isReached) {
    // With level 6 reached and rewards taken up to 4, level 4 is taken, 5 and 6 are due, and 7 is
    // not reached. Only the due ones show the button.
    const bool isDue = isReached && !isTaken;
    if (btnTake) btnTake->SetActive(isDue);
    if (!textState) return;
    textState->Owner()->SetActive(!isDue);
    textState->SetText(STR::Get(isTaken ? "UI_QUEST_TAKEN" : "UI_QUEST_NOT_REACHED"));
}

// An empty first reward names itself. It moves left from where the template put it, once, however often the row fills.
void UIEltMissionReceipt::SetReward(size_t at) {
    if (listRewardsItem.size() < at + 1) return;
    const auto* level = std::get<const VDictAchieveLvInfo*>(infoDict);
    const bool hasItem = at < level->m_listRewardItemInfo.size() && level->m_listRewardItemInfo[at].m_byType != 0;
    if (hasItem) return ShowItem(at, level->m_listRewardItemInfo[at]);
    listRewardsItem[at]->Owner()->SetActive(false);
    const Ref<Text> name = listRewardsName[at];
    if (at >= 1) return name->Owner()->SetActive(false);
    name->Owner()->SetActive(true);
    name->SetText(STR::Get("UI_0176"));
    name->SetColor(noRewardGrey);
    name->GetRect()->SetAnchoredPosition({listRewardsNameX[at] - noRewardShift, name->GetRect()->AnchoredPosition().y});
}

// Neither request names its row: the server pays the next reward that is due.
void UIEltMissionReceipt::OnClickReceipt() {
    if (type == EType::AchieveLevelUp) MissionRequests::AchieveLvRewardReceipt_REQ();
    if (type == EType::CountReward)
        MissionRequests::MissionCntRewardReceipt_REQ(
            std::get<const VDictMissionCountReward*>(infoDict)->m_bIsDailyReward());
}

// The gauge

void MissionGauge::Describe(Type<MissionGauge>& type) {
    type.Field("missionReceiptInfo", &MissionGauge::missionReceiptInfo)
        .Field("objBtnReceiveAlarm", &MissionGauge::objBtnReceiveAlarm)
        .Field("textProgress", &MissionGauge::textProgress)
        .Operation("OnClickOpenPageMissionReceipt", &MissionGauge::OnClickOpenPageMissionReceipt)
        .Operation("OnClickReceiveReward", &MissionGauge::OnClickReceiveReward);
}

void MissionGauge::OnCreate() {
    rtGauge = Any::Child(Owner(), "Inner/Progress/Front")->GetRect();
    imgBtnReceive = Any::Child<Image>(Owner(), "Inner/BtnReceive");
    listLabels = Any::Child(Owner(), "Inner/Labels");
    // The button starts disabled and stays so until a count finds a reward due.
    UIEnabler::Set(imgBtnReceive->Owner(), false);
}

void MissionGauge::OnBegin() {
    BroadCaster::OnChangeMissionReceiptCount.Add(this, &MissionGauge::updateMissionCount);
    Start(updateData(), "updateData");
}

Routine MissionGauge::updateData() {
    // The count is shown again one frame after the start, because the gauge's fill is computed
    // from its parent's width, which layout may settle only after the first frame.
    co_await NextFrame();
    updateMissionCount();
}

void MissionGauge::OnActivate() { updateMissionCount(); }

void MissionGauge::OnDeactivate() {
    // The pop-up is a separate object, so it is closed explicitly when the gauge is hidden.
    if (missionReceiptInfo) missionReceiptInfo->Close();
}

void MissionGauge::OnDispose() { BroadCaster::OnChangeMissionReceiptCount.RemoveOwner(this); }

void MissionGauge::updateMissionCount() {
    listCountReward = WeeklyCountRewards();
    const VMissionCountInfo& counts = AccountData::GetMissionCount();
    const int completed = counts.m_byTotWeeklyCompleteCnt;
    const int highest = listCountReward.empty() ? 0 : listCountReward.back()->m_byCompleteCount;
    textProgress->SetText(fmt::format("{} / {}", STR::Grouped(completed), STR::Grouped(highest)));
    // With 6 completed and a highest count of 12, a parent 300 wide gives a fill of 150. Without
    // weekly rewards the highest count is 0, and the test avoids dividing by it.
    rtGauge->SetWidth(
        highest == 0 ? 0 : static_cast<float>(completed) / highest * rtGauge->Owner()->Parent()->GetRect()->Width());

    isEnableReceiveReward = false;
    int label = 0;
    for (const Ref<Text> text : listLabels->GetComponentsInChildren<Text>()) {
        // The first label is the gauge's zero mark and label n shows reward n - 1, so 4 rewards
        // fill 5 labels. The test stops at a sixth, which would read past the end of the list.
        if (label > static_cast<int>(listCountReward.size())) break;
        const int count = label == 0 ? 0 : listCountReward[label - 1]->m_byCompleteCount;
        text->SetText(STR::Grouped(count));
        // The flag is worked out while the labels are filled, so the template needs a label for
        // every reward, plus the zero. The zero mark itself can't set it, since 0 is never above
        // the count taken.
        if (count > counts.m_byWeeklyReceiptCnt && count <= completed) isEnableReceiveReward = true;
        text->SetColor(count > counts.m_byWeeklyReceiptCnt ? Color::White : grey);
        ++label;
    }
    // Runs after the loop, once the flag covers all the labels, so that button and alarm mark
    // agree with what OnClickReceiveReward will accept.
    UIEnabler::Set(imgBtnReceive->Owner(), isEnableReceiveReward);
    BlinkAlarm(objBtnReceiveAlarm, isEnableReceiveReward);
}

void MissionGauge::OnClickOpenPageMissionReceipt() {
    // The rows are collected afresh from the table, so opening the pop-up doesn't depend on the
    // gauge having been updated.
    missionReceiptInfo->Set(EMission::WeeklyMission, WeeklyCountRewards());
}

void MissionGauge::OnClickReceiveReward() {
    // The flag dates from the last update of the counts. It stays true after a tap until the
    // changed counts are broadcast.
    if (isEnableReceiveReward) MissionRequests::MissionCntRewardReceipt_REQ(/*bIsDailyReward*/ false);
}
