/*
 * Turns a mission or achievement row into what its detail panel and its board row show. The panel
 * receives a row and a kind, builds the matching detail model, has it work out its state, then
 * paints texts, gauge, button and rewards from that state. The same state decides what a tap on
 * the button does: take the reward, go to where the mission is played, or nothing. Progress comes
 * from the account's records, while targets and rewards come from the data tables. The achievement
 * row skips the model and reads both sources directly.
 */
#include "service/missions/MissionDetail.h"
#include "net/MissionRequests.h"

#include "account/AccountDataMissions.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltItemSlot.h"
#include "lists/UIList.h"
#include "service/missions/PageQuest.h"
#include "startup/AssetMgr.h"
#include "ui/Any.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/UIButton.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIEltMissionDetail, UIElt);
REGISTER_COMPONENT(UIEltAchievement, UIEltBaseAchievement);

namespace {

// Stands in as the target when a model has no table row, so that ordinary progress stays below it
// and the goal isn't taken for reached.
constexpr int noRowTarget = 9999;
constexpr float stateIconWidth = 46;
constexpr float progressTextMargin = 10;

const Color red = Color::Rgb(0xd60000);
const Color orange = Color::Rgb(0xe9490b);
const Color grey = Color::Rgb(0x808080);
const Color taken = Color::Rgb(0xb4b4b4);

// Red marks a button with something to accept or take and orange a goal in progress. All other
// states, a reward already taken among them, fall to grey.
Color ButtonColor(EMissionState state) {
    switch (state) {
        case EMissionState::WaitingForAccept:
        case EMissionState::Complete: return red;
        case EMissionState::ProgressWithMove:
        case EMissionState::ProgressWithoutMove: return orange;
        default: return grey;
    }
}

bool IsDone(EMissionState state) {
    return state == EMissionState::Complete || state == EMissionState::CompleteReceiptReward;
}

// A list item gives its value back only under the type it was stored as, so both pointer types
// have to be tried. An achievement row is returned as its base; an item of another type gives
// null, which the models accept.
const VDictMissionInfo* RowOf(const ListItem& obj) {
    if (const auto* achievement = obj.TryAs<const VDictAchieveInfo*>()) return *achievement;
    if (const auto* mission = obj.TryAs<const VDictMissionInfo*>()) return *mission;
    return nullptr;
}

}  // namespace

// The detail models

std::string BaseMissionDetail::GetMissionTitle() const { return infoDict ? STR::Get(infoDict->m_strName.m_strID) : ""; }
std::string BaseMissionDetail::GetMissionDetail() const { return AccountData::GetDetailMisson(infoDict); }
int BaseMissionDetail::GetTargetValue() const {
    return infoDict ? DictMission::GetTargetValueOnMission(*infoDict) : noRowTarget;
}

// Reads the state, so SetState must have run for the current values. With 1 of 10 done it gives
// "1/10"; once done, a caption replaces the numbers.
std::string BaseMissionDetail::GetProgressByState() const {
    if (IsDone(state)) return STR::Get("UI_0332");
    return fmt::format("{}/{}", STR::Grouped(GetCurrentValue()), STR::Grouped(GetTargetValue()));
}

std::vector<VItemInfo> BaseMissionDetail::GetRewardItems() const {
    return infoDict ? infoDict->m_listRewardItemInfo : std::vector<VItemInfo>{};
}

// With a null row the model stays empty: SetState returns at once, the ID is -1 and the type stays
// None, so neither reward request is sent for it.
WeeklyMissionDetail::WeeklyMissionDetail(const VDictMissionInfo* row) {
    if (!row) return;
    infoDict = row;
    info = FindBy(AccountData::GetWeeklyMission(), &VMissionInfo::m_sMissionID, row->m_sMissionID);
    type = EMission::WeeklyMission;
}

void WeeklyMissionDetail::SetState() {
    if (!infoDict) return;
    // Reaching the target is what completes a mission; m_bReward only tells whether its reward was
    // taken. At 10 of 10 with m_bReward false the state is Complete and the button shows the
    // "Reward" icon; with it true the icon is empty.
    if (info && info->m_nCurValue >= GetTargetValue()) {
        state = info->m_bReward ? EMissionState::CompleteReceiptReward : EMissionState::Complete;
        strIconName = info->m_bReward ? "" : "Reward";
        strState = STR::Get(info->m_bReward ? "UI_0332" : "UI_0328");
        return;
    }
    // Also reached when the account has no record of the mission, which counts as a progress of 0.
    // The icon name doubles as the destination key, so an empty one means there is nowhere to lead
    // the player.
    strIconName = AccountData::GetMissionIconName(*infoDict);
    state = strIconName.empty() ? EMissionState::ProgressWithoutMove : EMissionState::ProgressWithMove;
    strState = STR::Get(strIconName.empty() ? "UI_0329" : "UI_0143");
}

AchieveDetail::AchieveDetail(const VDictMissionInfo* row) {
    infoDict = row;
    if (row) info = FindBy(AccountData::GetAchievements(), &VAchieveInfo::m_sAchieveID, row->m_sMissionID);
    // A provisional state: SetState replaces it by comparing progress with the target, unless the
    // next line finds the achievement ended.
    state = EMissionState::ProgressAchieve;
    if (AccountData::isEndAchieve(info.get(), /*isClan*/ false)) state = EMissionState::CompleteReceiptReward;
    type = EMission::Achieve;
}

void AchieveDetail::SetState() {
    if (!infoDict && !info) return;
    // An ended achievement keeps this state for the model's whole life, since it is set only in
    // the constructor. It must be tested before the values, which would otherwise turn it back
    // into Complete and offer the reward again.
    if (state == EMissionState::CompleteReceiptReward) {
        strState = STR::Get("UI_0332");
        strIconName.clear();
    } else if (GetCurrentValue() < GetTargetValue()) {
        strIconName = infoDict ? AccountData::GetMissionIconName(*infoDict) : "";
        state = strIconName.empty() ? EMissionState::ProgressWithoutMove : EMissionState::ProgressWithMove;
        strState = STR::Get(strIconName.empty() ? "UI_0331" : "UI_0143");
    } else {
        state = EMissionState::Complete;
        strIconName = "Reward";
        strState = STR::Get("UI_0328");
    }
}

// The panel

void UIEltMissionDetail::Describe(Type<UIEltMissionDetail>& type) {
    type.Operation("OnClickState", &UIEltMissionDetail::OnClickState);
}

void UIEltMissionDetail::OnCreate() {
    UIElt::OnCreate();
    textTitle = Any::Child<Text>(eltRoot, "Top/TextTitle", false);
    textDetail = Any::Child<Text>(eltRoot, "Inner/Detail");
    textProgress = Any::Child<Text>(eltRoot, "Inner/Progress/Text");
    textProgressComplete = Any::Child<Text>(eltRoot, "Inner/Progress/TextComplete");
    rtProgressFront = Any::Child(eltRoot, "Inner/Progress/Front")->GetRect();
    btnRefresh = Any::Child<UIButton>(eltRoot, "Inner/Top/BtnRefresh", false);
    listRewardItems = Any::Child<UIList>(eltRoot, "Inner/Items");
    imgBtnState = Any::Child<Image>(eltRoot, "Inner/BtnState");
    icon = Any::Child<RawImage>(imgBtnState, "State/Icon");
    textState = Any::Child<Text>(imgBtnState, "State/Text");
}

// The kind has to be stored before the row is bound, because SetObj chooses the model's class by
// it.
void UIEltMissionDetail::Set(const ListItem& obj, EMission kind) {
    missionType = kind;
    Bind(obj);
}

void UIEltMissionDetail::SetObj(const ListItem& obj) {
    const VDictMissionInfo* row = RowOf(obj);
    switch (missionType) {
        case EMission::WeeklyMission: detailMission = std::make_unique<WeeklyMissionDetail>(row); break;
        case EMission::Achieve:
        // Clan achievements share the model of the ordinary ones, and that model reports its type
        // as Achieve.
        case EMission::ClanAchieve: detailMission = std::make_unique<AchieveDetail>(row); break;
        default: break;
    }
}

void UIEltMissionDetail::Set() {
    if (!detailMission || !Owner()->ActiveInHierarchy()) return;
    // Must come before everything below: the caption, icon, colours and progress text are all read
    // from the state that this call works out.
    detailMission->SetState();
    const int target = detailMission->GetTargetValue();
    if (textTitle) textTitle->SetText(detailMission->GetMissionTitle());
    textDetail->SetText(detailMission->GetMissionDetail());
    textState->SetText(detailMission->GetStateNameByState());

    const bool done = IsDone(detailMission->GetMissionState());
    textProgressComplete->Owner()->SetActive(done);
    textProgress->Owner()->SetActive(!done);
    if (!done) {
        textProgress->SetText(detailMission->GetProgressByState());
        // The width is measured after the new text is set, or it would fit the previous one.
        textProgress->GetRect()->SetWidth(textProgress->PreferredWidth() + progressTextMargin);
    }
    // The cast avoids an integer division that would give 0 until the goal is reached. 3 of 10
    // fills 0.3 of the parent's width, 15 of 10 is held at 1, and a target of 0 leaves the gauge
    // empty instead of dividing by it.
    const float rate = target == 0 ? 0 : Math::Clamp01(static_cast<float>(detailMission->GetCurrentValue()) / target);
    rtProgressFront->SetWidth(rate * rtProgressFront->Owner()->Parent()->GetRect()->Width());

    setColor();
    LayOutStateButton();
    if (btnRefresh) {
        const bool waiting = detailMission->GetMissionState() == EMissionState::WaitingForAccept;
        btnRefresh->SetButtonEnable(waiting, /*changeInteractable*/ false);
        SetColor(btnRefresh->Owner()->GetComponent<Graphic>(), waiting ? red : grey);
        for (const char* child : {"Icon", "Text"})
            if (const auto graphic = Any::Child<Graphic>(btnRefresh, child, false))
                SetColor(graphic, waiting ? Color::White : taken);
    }
    ShowRewards();
}

void UIEltMissionDetail::setColor() {
    const auto state = ToInt(detailMission->GetMissionState());
    // Relies on the order of EMissionState: 1 to 5 run from WaitingForAccept to Complete.
    // NotProgress before them and the two states after them get grey text, so a state inserted in
    // the enum shifts this range.
    const Color textColor = state >= 1 && state <= 5 ? Color::White : grey;
    // Inactive texts are included because Set hides either the progress text or the completed one,
    // and the hidden one must have the right colour when it appears. The button's caption and the
    // texts inside item slots keep their own colours.
    for (const Ref<Text> each : Owner()->GetComponentsInChildren<Text>(/*includeInactive*/ true)) {
        if (each == textState || each->Owner()->GetComponentInParent<UIEltItemSlot>()) continue;
        each->SetColor(textColor);
    }
    SetColor(imgBtnState, ButtonColor(detailMission->GetMissionState()));
}

void UIEltMissionDetail::LayOutStateButton() {
    const std::string& iconName = detailMission->GetIconNameByState();
    const float iconWidth = iconName.empty() ? 0 : stateIconWidth;
    const Ref<RectTransform> textRect = textState->GetRect();
    const Ref<RectTransform> holder = textRect->Owner()->Parent()->GetRect();
    // The holder is made as wide as the caption plus the icon's share: a caption of 100 asks for
    // 146 with an icon and 100 without. The text's width below is derived from the holder, so this
    // goes first.
    holder->SetSizeDelta({textState->PreferredWidth() + iconWidth, holder->SizeDelta().y});
    icon->Owner()->SetActive(!iconName.empty());
    if (!iconName.empty()) SetIcon(iconName);
    textRect->SetWidth(holder->Width() - iconWidth);
    textRect->SetAnchoredPosition(
        {iconName.empty() ? holder->AnchoredPosition().x : iconWidth / 2, holder->AnchoredPosition().y});
}

void UIEltMissionDetail::ShowRewards() {
    listReward.clear();
    for (const VItemInfo& item : detailMission->GetRewardItems())
        if (item.m_byType != 0) listReward.push_back(item);
    // The sort is stable, so rewards of the same type keep the table's order. Types 3, 0, 1, 3
    // become 1, 3, 3, the 0 having been dropped as an empty entry.
    std::ranges::stable_sort(listReward, {}, &VItemInfo::m_byType);
    RecordList<VItemInfo> items;
    for (const VItemInfo& item : listReward) items.push_back(std::make_shared<VItemInfo>(item));
    const auto& slots = listRewardItems->GetEltList();
    // When the number of rewards is unchanged, the existing slots are bound to the new items and
    // the list isn't rebuilt. Otherwise the old slots are removed at once, before the new ones are
    // made.
    if (slots.size() == items.size()) {
        for (size_t at = 0; at < slots.size(); ++at) slots[at]->Bind(ListItem(items[at]));
        return;
    }
    listRewardItems->RemoveAllElt(/*immediately*/ true);
    listRewardItems->Set(items);
}

void UIEltMissionDetail::Refill(int64_t id, EMission kind) {
    // Both the ID and the kind must match, because IDs are compared across separate tables: news
    // of achievement 7 must not repaint an open weekly mission 7.
    if (detailMission && id == GetID() && detailMission->GetMissionType() == kind) Set();
}

void UIEltMissionDetail::RemoveAllItemsRewardList() {
    if (listRewardItems) listRewardItems->RemoveAllElt(/*immediately*/ false);
}

void UIEltMissionDetail::OnClickState() {
    if (!detailMission) return;
    // The state is the one found at the last Set, so the tap does what the button's caption
    // promised. States without an action ignore it.
    switch (detailMission->GetMissionState()) {
        case EMissionState::ProgressWithMove: return OnClickMoveToMission();
        case EMissionState::Complete: return OnClickReceiveReward();
        default: return;
    }
}

void UIEltMissionDetail::OnClickReceiveReward() {
    const int16_t id = detailMission->GetMissionID();
    const EMission kind = detailMission->GetMissionType();
    if (kind == EMission::WeeklyMission) MissionRequests::MissionWeeklyRewardReceipt_REQ(id);
    if (kind == EMission::Achieve) MissionRequests::AchieveRewardReceipt_REQ(id);
    AccountData::SetRewardMissionData(kind, id);
}

void UIEltMissionDetail::OnClickMoveToMission() {
    // A copy rather than a reference: the string belongs to the detail model, and it is needed
    // after the page that holds the panel has been told to close.
    const std::string key = detailMission->GetIconNameByState();
    if (key.empty()) return;
    if (const auto page = Page::Obj<PageQuest>()) page->ClosePage();
    AccountData::MoveToMission(key);
}

// The achievement row

void UIEltAchievement::Describe(Type<UIEltAchievement>& type) {
    type.Field("headStep", &UIEltAchievement::headStep).Operation("OnClickState", &UIEltAchievement::OnClickState);
}

void UIEltAchievement::OnCreate() {
    UIEltBaseAchievement::OnCreate();
    textStateProgress = Any::Child<Text>(eltRoot, "StateProgress");
}

// Type 7 gives "iconmission07". For CarGradeGet the first condition picks the grade's suffix, so 6
// adds "_s", and any value other than 5, 6 or 7 adds "_sss".
std::string UIEltAchievement::IconName(const VDictMissionInfo& row) {
    const auto type = static_cast<EMissionType>(row.m_byMissionType);
    if (type == EMissionType::GrowthPack || type == EMissionType::GrowthPack2) return "iconmissionetc";
    std::string name = fmt::format("iconmission{:02}", row.m_byMissionType);
    if (type == EMissionType::CarGradeGet) {
        switch (row.m_nCondition1) {
            case 5: return name + "_a";
            case 6: return name + "_s";
            case 7: return name + "_ss";
            default: return name + "_sss";
        }
    }
    return name;
}

void UIEltAchievement::setDictInfo() {
    if (!infoDict) return;
    info = FindBy(AccountData::GetAchievements(), &VAchieveInfo::m_sAchieveID, infoDict->m_sMissionID);
    if (AccountData::isEndAchieve(*infoDict)) isFinishAchieve = true;
}

void UIEltAchievement::Set() {
    UIEltBaseAchievement::Set();
    if (!infoDict) return;
    textTitle->SetText(STR::Get(infoDict->m_strName.m_strID));
    const bool done = isComplete() || isFinishAchieve;
    textStateProgress->Owner()->SetActive(!done);
    textState->Owner()->SetActive(done);
    if (done) {
        textState->SetText(STR::Get("UI_0332"));
    } else {
        const int current = info ? info->m_nCurValue : 0;
        const int target = DictMission::GetTargetValueOnMission(*infoDict);
        // From a target of 100 on, a percentage is shown, cut down and not rounded: 199 of 200 is
        // 99.5, cut to 99, so 0.99 is passed and the row never reads as full too early. Smaller
        // targets show both numbers, such as "3/10".
        textStateProgress->SetText(target >= 100 ? STR::Percent(static_cast<int>(current * 100.0 / target) / 100.0)
                                                 : fmt::format("{}/{}", STR::Grouped(current), STR::Grouped(target)));
    }
    const Color color = isFinishAchieve ? grey : Color::White;
    for (const Ref<Text> each : {textState, textTitle, headStep}) SetFontColor(each, color);
    SetColor(icon, color);
    if (icon) icon->SetTexture(AssetMgr::obj->GetTexture(IconName(*infoDict)));
    headStep->SetText(std::to_string(infoDict->m_byStep));
    ShowAlarmIcon(AccountData::CheckAlarmAchieveElt(info.get(), infoDict, /*isClan*/ false));
}

std::vector<const VDictAchieveInfo*> UIEltAchievement::getDict() const {
    std::vector<const VDictAchieveInfo*> rows;
    // Flattens the table, which holds a list of steps for each achievement, into one list. The
    // steps of an achievement stay together and in order, and the pointers refer to the table's
    // own rows.
    for (const auto& [id, steps] : Data::Mission().m_dicAchieve) rows.insert(rows.end(), steps.begin(), steps.end());
    return rows;
}

void UIEltAchievement::OnClickState() {
    // A finished achievement answers with a message, while one still in progress ignores the tap.
    if (isFinishAchieve) return SystemMsg::Add("UI_0678");
    if (isComplete()) MissionRequests::AchieveRewardReceipt_REQ(info->m_sAchieveID);
}
