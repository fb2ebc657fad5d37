/*
 * Draws three kinds of list rows about the affinity of characters: a character with its progress,
 * one requirement of a step, and the rewards of one step. SetObj takes over the record of a row,
 * and Set then combines it with the account's state and the dictionaries to fill the widgets, so
 * SetObj has to come first. Since a row can be given another record, Set also has to undo what an
 * earlier record left behind. The character row listens for affinity changes from OnBegin to
 * OnDispose and draws itself again when its own character is meant.
 */
#include "modes/UIEltAffinity.h"

#include "account/AccountDataAffinity.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictNpc.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltItemSlot.h"
#include "lists/UIEnabler.h"
#include "lists/UIGauge.h"
#include "modes/PageAffinity.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/ScrollRectEx.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIEltAffinity, UIElt);
REGISTER_COMPONENT(UIEltAffinityReqSlot, UIElt);
REGISTER_COMPONENT(UIEltAffinityReward, UIElt);

namespace {

/// How far left the name of a step without rewards stands, where its slot would be.
constexpr float EmptySlotWidth = 40;

std::string Points(int64_t value) { return Data::GetValueMoney(EItemType::Affinity, value); }

}  // namespace

void UIEltAffinity::Describe(Type<UIEltAffinity>& type) {
    type.Field("showGaugeNum", &UIEltAffinity::showGaugeNum)
        .Field("textLevel", &UIEltAffinity::textLevel)
        .Field("textAffinityValue", &UIEltAffinity::textAffinityValue)
        .Field("rtLock", &UIEltAffinity::rtLock)
        .Field("progress", &UIEltAffinity::progress);
}

void UIEltAffinity::OnCreate() {
    UIElt::OnCreate();
    // The alarm stays hidden until Set has looked at the character's state.
    ShowAlarmIcon(false);
}

void UIEltAffinity::OnBegin() {
    UIElt::OnBegin();
    BroadCaster::OnChangeAffinity.Add(this, &UIEltAffinity::RefreshInfo);
}

void UIEltAffinity::OnDispose() {
    // The broadcaster outlives the row, so the handler has to go before the row does; otherwise a
    // later change would call into a disposed row.
    BroadCaster::OnChangeAffinity.RemoveOwner(this);
    UIElt::OnDispose();
}

// A row without a record answers -1, and so does not match the ID of a real character in
// RefreshInfo.
int64_t UIEltAffinity::GetID() const { return infoDictGroup ? infoDictGroup->m_sNpcID : -1; }

void UIEltAffinity::SetObj(const ListItem& obj) { infoDictGroup = obj.As<const VDictAffinityRewardInfo*>(); }

// The broadcast names one character but reaches the rows of others too, so a row redraws only when
// the ID is its own.
void UIEltAffinity::RefreshInfo(int64_t uid) {
    if (uid == GetID()) Set();
}

// Tells apart a locked character, one at step 0, one in a story, and one that gathers points. The
// first three are settled before the points are compared with the goal.
void UIEltAffinity::Set() {
    if (!infoDictGroup) return;
    const int16_t npcID = infoDictGroup->m_sNpcID;
    // The account has no entry for a character not yet met. This null is what locks the row, and
    // info may be read only behind a check of unlocked.
    const auto info = AccountData::GetAffinityNpcInfo(npcID);
    const VDictNpcInfo* npc = Data::Npcs().GetNpc(npcID);
    // step is null for a locked character and also for a step without an entry in the dictionary.
    // The locked case returns before the goal is read, and the other gets an empty bar.
    const VDictAffinityRewardEltInfo* step =
        info ? Data::Affinity().GetAffinityRewardEltInfo(npcID, info->m_sAffinityStep) : nullptr;
    const bool unlocked = info != nullptr;
    const bool isNew = unlocked && info->m_sAffinityStep == 0;
    const bool inStory = AccountData::IsProgressStory(info.get());

    SetProfile(npc ? npc->m_sID : int16_t{-1});
    textLevel->Owner()->Parent()->SetActive(unlocked);
    textAffinityValue->Owner()->SetActive(unlocked);
    rtLock->SetActive(!unlocked);
    ShowAlarmIcon(unlocked && AccountData::CheckAffinityAlarm(*info, step));
    // A row is reused for other characters: nothing of the one shown before may stay.
    textLevel->SetText(unlocked ? PageAffinity::GetStepString(info->m_sAffinityStep, /*includeUnit*/ false) : "");
    textAffinityValue->SetText("");
    if (!unlocked) return progress->Set(0);
    // Both cases show a full bar with a word in place of numbers and do not need step. If both
    // hold, the text for a new character wins.
    if (isNew || inStory) {
        textAffinityValue->SetText(STR::Get(isNew ? "UI_AFFINITY_NEW" : "UI_AFFINITY_STORY"));
        return ShowBar(1, /*full*/ true);
    }
    if (!step) return ShowBar(0, /*full*/ false);  // a step the tables lack has no goal to measure against
    // With 30 points of 120 the rate is 0.25 in the blue colours; at 120 it is 1 and the bar turns
    // to the full colours. A goal of 0 is caught before the division and gives a rate of 1.
    const int64_t points = info->m_nCurValue, goal = step->m_nAffinityGoalValue;
    textAffinityValue->SetText(showGaugeNum ? fmt::format("{0}/{1}", Points(points), Points(goal)) : "");
    // A step that asks for no points is as good as reached.
    ShowBar(goal == 0 ? 1 : static_cast<float>(points) / static_cast<float>(goal), points >= goal);
}

// The gradient child is optional. Without it the fill takes the start colour alone, and with it
// the gradient gets both ends while the fill's own colour stays untouched.
void UIEltAffinity::ShowBar(float rate, bool full) {
    progress->Set(rate);
    const Ref<Image> fill = progress->GetFill();
    const auto gradient = Any::Child<RawImageGradient>(fill, "Gradient", false);
    if (!gradient) return fill->SetColor(full ? FullBar : BlueBar);
    gradient->SetColor(full ? FullBar : BlueBar);
    gradient->SetGradientColor(full ? FullBarEnd : BlueBarEnd);
}

// Deselecting goes through for locked characters too; only selecting one needs an entry in the
// account. On a refusal the base class is not told, so its selection state stays as it was, and
// the caller gets false.
bool UIEltAffinity::SetSelect(bool isSelected) {
    if (!isSelected || AccountData::GetAffinityNpcInfo(static_cast<int16_t>(GetID()))) {
        UIElt::SetSelect(isSelected);
        return true;
    }
    // The message comes from the character's step 0, and a general text stands in when the
    // dictionary has no such step.
    if (const auto* first = Data::Affinity().GetAffinityRewardEltInfo(static_cast<int16_t>(GetID()), 0))
        SystemMsg::Add(first->GetUnlockMessage());
    else
        SystemMsg::Add("UI_0689");
    return false;
}

void UIEltAffinityReqSlot::OnCreate() {
    UIElt::OnCreate();
    iconAffinity = Any::Child<RawImage>(this, "Affinity");
    textAffinityStep = Any::Child<Text>(this, "Affinity/Text");
}

// The type decides how the record is read: for a present, m_sID is the present and m_nValue the
// amount; for a character step, they are the character and the step it must have. Each branch
// switches off what the other shows, so a reused slot does not mix the two.
void UIEltAffinityReqSlot::Set() {
    if (info.m_eType() == EAffinityStepUpRequireType::AffinityPresent) {
        const VDictAffinityPresentInfo* present = Data::Affinity().GetPresentInfo(static_cast<uint8_t>(info.m_sID));
        iconAffinity->Owner()->SetActive(false);
        ShowUI(true, {text});
        if (present) SetIcon(present->m_strIcon);
        SetText(STR::Grouped(info.m_nValue));
    } else if (info.m_eType() == EAffinityStepUpRequireType::CharacterStep) {
        iconAffinity->Owner()->SetActive(true);
        ShowUI(false, {text});
        SetProfile(info.m_sID);
        textAffinityStep->SetText(PageAffinity::GetStepString(static_cast<int16_t>(info.m_nValue), false));
    }
    SetAlpha(0);
    SetButtonEnable(false);
}

void UIEltAffinityReward::Describe(Type<UIEltAffinityReward>& type) {
    type.Field("textStep", &UIEltAffinityReward::textStep).Field("objEnableLoop", &UIEltAffinityReward::objEnableLoop);
}

void UIEltAffinityReward::OnCreate() {
    UIElt::OnCreate();
    // The plain pair is registered before the one ending in Ex, so that index 0 is the first
    // reward and index 1 the one beside it, as Set and SetReward expect.
    RegistRewardUI("");
    RegistRewardUI("Ex");
    if (rewardItemName.empty()) return;
    // Position and size are kept now, before Set first changes them. SetReward moves this name for
    // an empty step and Set may widen it, so the template's values could not be read back later.
    firstNamePosition = rewardItemName.front()->GetRect()->AnchoredPosition();
    firstNameSize = rewardItemName.front()->GetRect()->SizeDelta();
}

void UIEltAffinityReward::RegistRewardUI(const std::string& addName) {
    const auto slot = Any::Child<UIEltItemSlot>(this, "Reward" + addName, false);
    const auto name = Any::Child<Text>(this, "RewardName" + addName, false);
    // A slot is taken only together with its name. The two vectors therefore stay equally long,
    // and one index serves both.
    if (!slot || !name) return;
    rewardItem.push_back(slot);
    rewardItemName.push_back(name);
}

int64_t UIEltAffinityReward::GetID() const { return dictReward ? dictReward->m_sAffinityStep : -1; }

// Puts the items and the stat of the step into one list, the stat last: one real item, one of type
// None and a stat become two entries, the item at 0 and the stat at 1. Set draws only the entries
// 0 and 1.
void UIEltAffinityReward::SetObj(const ListItem& obj) {
    const auto& [npcID, step] = obj.As<StepOf>();
    idCharacter = npcID;
    dictReward = step;
    rewardItemsInfo.clear();
    for (const VItemInfo& item : step->m_listRewardItemInfo)
        if (item.m_eType() != EItemType::None) rewardItemsInfo.push_back(std::make_shared<VItemInfo>(item));
    // A stat counts only when both its type and its value are set.
    if (step->m_byAbilityType != 0 && step->m_fAdditionalAbilityValue != 0)
        rewardItemsInfo.push_back(std::make_shared<VItemStat>(step->m_byAbilityType, step->m_fAdditionalAbilityValue));
    objEnableLoop->SetActive(step->m_sAffinityStep == -1);
}

void UIEltAffinityReward::Set() {
    if (!dictReward) return;
    info = AccountData::GetAffinityNpcInfo(idCharacter);
    // Takes back the widening that an earlier lone reward may have caused further down. Without
    // this the first name would reach into the second reward once the row shows two.
    if (!rewardItemName.empty()) rewardItemName.front()->GetRect()->SetSizeDelta(firstNameSize);
    SetReward(0);
    SetReward(1);
    // A lone name takes the room of the hidden reward beside it rather than wrapping in its own.
    if (rewardItemName.size() > 1 && !rewardItemName.back()->Owner()->ActiveSelf())
        AnyStatic::ReachRightOf(rewardItemName.front()->GetRect(), rewardItemName.back()->GetRect());
    const int16_t step = dictReward->m_sAffinityStep;
    textStep->SetText(PageAffinity::GetStepString(step, /*includeUnit*/ true));
    // A row of step -1 looks enabled whatever step the character has reached.
    UIEnabler::Set(GetEltRoot(), AccountData::IsLowerAffinityStep(info.get(), step, true) || step == -1,
                   /*exceptButton*/ false);
}

// An index beyond the template's slots is ignored. An index with a slot but no reward hides the
// slot; the second name then goes too, while the first stays to show a text of its own.
void UIEltAffinityReward::SetReward(int idx) {
    if (idx >= static_cast<int>(rewardItem.size())) return;
    const Ref<UIEltItemSlot> slot = rewardItem[idx];
    const Ref<Text> name = rewardItemName[idx];
    if (idx < static_cast<int>(rewardItemsInfo.size())) {
        const auto& item = rewardItemsInfo[idx];
        slot->Owner()->SetActive(true);
        slot->Bind(item);
        slot->SetTooltip(true);
        slot->SetIconColor(Color::White);
        std::string itemName = Data::GetItemName(*item, /*addColor*/ false, /*showDeltaVal*/ false);
        if (item->m_eType() == EItemType::AffinityStat) itemName += STR::Get("UI_0843");
        name->Owner()->SetActive(true);
        // The first name returns to its template position, since an empty step may have moved it.
        // The second is never moved here and so keeps the position it has.
        name->GetRect()->SetAnchoredPosition(idx == 0 ? firstNamePosition : name->GetRect()->AnchoredPosition());
        return name->SetText(itemName);
    }
    slot->Owner()->SetActive(false);
    if (idx > 0) return name->Owner()->SetActive(false);
    name->Owner()->SetActive(true);
    name->SetText(STR::Get("UI_0176"));
    // The shift starts from the stored position and not from the current one, so repeated calls do
    // not push the name further left: from x = 60 it lands at 20 each time.
    name->GetRect()->SetAnchoredPosition(firstNamePosition - Vector2(EmptySlotWidth, 0));
}
