/*
 * Shows one character at a time with portrait, profile, points and prerequisites, and opens the
 * presents, the rewards or the story of the current step. Set fills the character list, a choice
 * there leads to SelectCharacter, and broadcasts of changed affinity come back to these two.
 * OnBegin queues the characters at step 0 whose first story may start. While that queue holds
 * anything the page is pending and its click handlers do nothing. AutoStart selects the front of
 * the queue, SelectCharacter starts the story and takes the character off, and the page opens up
 * once the queue is empty.
 */
#include "modes/PageAffinity.h"

#include <fmt/ranges.h>

#include "account/AccountDataAffinity.h"
#include "account/AccountDataStory.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictNpc.h"
#include "data/DictTalkBox.h"
#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIGauge.h"
#include "lists/UIList.h"
#include "modes/Affinity.h"
#include "modes/AffinityRewardInfo.h"
#include "modes/NpcPresent.h"
#include "service/PageHelp.h"
#include "story/PageTalkPlayer.h"
#include "story/UIPortrait.h"
#include "story/UIPortraitSkeletonCreator.h"
#include "story/UISkeletonGraphic.h"
#include "ui/BroadCaster.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/TextFit.h"
#include "wire/AffinityRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageAffinity, Page);

namespace {

constexpr float PrerequisiteCaptionGap = 32;
/// Where the portrait waits, off the screen, until there is someone to show.
constexpr float OffScreenPixels = 2000;

// Narrows a list's 64-bit id to the 16 bits of a character id; the -1 that marks no selection
// stays -1.
int16_t NpcOf(int64_t uid) { return static_cast<int16_t>(uid); }

// The rows are pointers into the data table, not copies. The loop must bind by reference, or the
// addresses would be those of a temporary.
std::vector<const VDictAffinityRewardInfo*> Characters() {
    std::vector<const VDictAffinityRewardInfo*> rows;
    for (const auto& [npcID, row] : Data::Affinity().m_dicAffinityRewardInfo) rows.push_back(&row);
    return rows;
}

std::string Points(int64_t value) { return Data::GetValueMoney(EItemType::Affinity, value); }

// Two texts A and B become " - A", a line break, then " - B". A character without texts gets an
// empty string.
std::string BehaviorLines(int16_t npcID) {
    std::string lines;
    if (const auto texts = Affinity::GetBehaviorStringByNpc(npcID))
        for (const std::string& text : *texts) lines += (lines.empty() ? " - " : "\n - ") + text;
    return lines;
}

bool HelpCompleted() { return AccountData::Tutorial::CheckCompleted(DictTalkBox::idHelp_Affinity); }

}  // namespace

// No code here calls the three click handlers directly. They are reached through the names
// registered here, so a name has to change together with whatever refers to it.
void PageAffinity::Describe(::Type<PageAffinity>& type) {
    type.Field("talkBalloon", &PageAffinity::talkBalloon)
        .Field("skeletonCreator", &PageAffinity::skeletonCreator)
        .Field("npcList", &PageAffinity::npcList)
        .Field("profileInfo", &PageAffinity::profileInfo)
        .Field("action", &PageAffinity::action)
        .Field("levelText", &PageAffinity::levelText)
        .Field("progress", &PageAffinity::progress)
        .Field("progressText", &PageAffinity::progressText)
        .Field("rewardButton", &PageAffinity::rewardButton)
        .Field("presentPopup", &PageAffinity::presentPopup)
        .Field("rewardPopup", &PageAffinity::rewardPopup)
        .Field("rtPrerequisite", &PageAffinity::rtPrerequisite)
        .Field("listPrerequisiteItems", &PageAffinity::listPrerequisiteItems)
        .Field("rtPrerequisiteDesc", &PageAffinity::rtPrerequisiteDesc)
        .Field("objInner", &PageAffinity::objInner)
        .Field("objNotSelected", &PageAffinity::objNotSelected)
        .Operation("OnClickPresent", &PageAffinity::OnClickPresent)
        .Operation("OnClickShowReward", &PageAffinity::OnClickShowReward)
        .Operation("OnClickReceiveReward", &PageAffinity::OnClickReceiveReward);
}

// For step -1 with the unit asked for, the MAX text takes the number's place inside the unit's
// format.
std::string PageAffinity::GetStepString(int16_t affinityStep, bool includeUnit) {
    const std::string step = affinityStep == -1 ? STR::Get("UI_AFFINITY_MAX") : std::to_string(affinityStep);
    return includeUnit ? STR::Get("UI_0549", step) : step;
}

// Looks only at the two kinds of requirement tested below; a requirement of another kind adds no
// line and so never blocks a step.
std::vector<std::string> PageAffinity::UnmetPrerequisites(const VDictAffinityRewardEltInfo& step) {
    std::vector<std::string> unmet;
    for (const VAffinityStepRequireInfo& need : step.m_listPrerequisitesInfo) {
        const auto id = static_cast<uint8_t>(need.m_sID);
        if (need.m_eType() == EAffinityStepUpRequireType::AffinityPresent) {
            const auto held = AccountData::GetAffinityPresentInfo(id);
            const VDictAffinityPresentInfo* present = Data::Affinity().GetPresentInfo(id);
            // Having no record of the present counts as lacking it. If 3 are needed, holding 2
            // adds a line and holding 3 does not.
            if (!held || held->m_nValue < need.m_nValue)
                unmet.push_back(STR::Get("UI_0474", present ? present->m_strName.Text() : ""));
        } else if (need.m_eType() == EAffinityStepUpRequireType::CharacterStep) {
            const auto other = AccountData::GetAffinityNpcInfo(id);
            const VDictNpcInfo* npc = Data::Npcs().GetNpc(need.m_sID);
            // A character the player has no record of counts as unmet. The null test has to come
            // first, since the record is passed on as a raw pointer.
            if (!other || AccountData::IsLowerAffinityStep(other.get(), need.m_nValue, /*lowEqual*/ false))
                unmet.push_back(STR::Get("UI_0475", npc ? npc->m_strName.Text() : "", need.m_nValue));
        }
    }
    return unmet;
}

// All unmet lines go into one message, joined by line breaks. With isShowMsg false this is a
// silent test, which FillUnlockCharacters needs because it tries many characters in a row.
bool PageAffinity::CheckPrerequisites(const VDictAffinityRewardEltInfo& step, bool isShowMsg) {
    const std::vector<std::string> unmet = UnmetPrerequisites(step);
    if (unmet.empty()) return true;
    if (isShowMsg) SystemMsg::Add(fmt::format("{}", fmt::join(unmet, "\n")));
    return false;
}

void PageAffinity::OnCreate() {
    Page::OnCreate();
    rtSkeletonCreatorPos = skeletonCreator->GetRect();
    // The laid-out position has to be read before the portrait is pushed aside on the next line,
    // because SelectCharacter puts the portrait back to it.
    oriSkeletonCreatorPos = rtSkeletonCreatorPos->AnchoredPosition();
    rtSkeletonCreatorPos->SetAnchoredPosition(oriSkeletonCreatorPos + Vector2(OffScreenPixels, 0));
    Affinity::InitBehaviorStringByNpc();
    UIEltBase::ShowUI(false, {profileInfo});
    objInner->SetActive(false);
    objNotSelected->SetActive(true);
}

// The order matters: Set can lead to SelectCharacter, which uses the portrait, and Set also asks
// whether the page is pending. The portrait and the queue must therefore be ready before it runs.
void PageAffinity::OnBegin() {
    Page::OnBegin();
    npc = skeletonCreator->GetCreatedUIPortraitAnim(0);
    npc->SetHeight(rtSkeletonCreatorPos->Height());
    npc->SetImgColor(Color::White);
    skeleton = npc->graphic();
    skeleton->callback.Add(this, &PageAffinity::updateHeight);
    BroadCaster::OnChangeAffinityNpcs.Add(this, &PageAffinity::Set);
    BroadCaster::OnChangeAffinity.Add(this, &PageAffinity::SelectCharacter);
    BroadCaster::OnCompleteTutorial.Add(this, &PageAffinity::autoStartUnlockCharacters);
    FillUnlockCharacters();
    // Installed before Set builds the list, so that each row is disabled as it is completed and
    // the player can't choose while first stories are waiting.
    if (IsPending())
        npcList->callbackBuildCompleteID = [this](int64_t id) {
            if (const auto row = npcList->GetElt(id)) row->SetButtonEnable(false);
        };
    Set();
    // Passing the help's own id gets past the first test there. If the help is already completed
    // the queue starts now; otherwise the tutorial broadcast starts it later.
    autoStartUnlockCharacters(DictTalkBox::idHelp_Affinity);
}

// The broadcast lists are static and can outlast the page, so its handlers must be taken out
// before it goes.
void PageAffinity::OnDispose() {
    BroadCaster::OnChangeAffinityNpcs.RemoveOwner(this);
    BroadCaster::OnChangeAffinity.RemoveOwner(this);
    BroadCaster::OnCompleteTutorial.RemoveOwner(this);
    Page::OnDispose();
}

// Queues the characters that are at step 0, meet that step's prerequisites and have no story in
// progress. The loop's npc is an account record and hides the portrait member of the same name.
void PageAffinity::FillUnlockCharacters() {
    listUnlockCharacters.clear();
    for (const auto& npc : AccountData::AffinityList()) {
        const auto* step = Data::Affinity().GetAffinityRewardEltInfo(npc->m_sCharacterID, npc->m_sAffinityStep);
        if (npc->m_sAffinityStep == 0 && step && CheckPrerequisites(*step, /*isShowMsg*/ false) &&
            !AccountData::IsProgressStory(npc.get()))
            listUnlockCharacters.push_back(npc->m_sCharacterID);
    }
}

void PageAffinity::Set() {
    const std::vector<const VDictAffinityRewardInfo*> rows = Characters();
    const auto& shown = npcList->GetEltList();
    // With an unchanged row count the existing rows are only rebound, which keeps the selection,
    // and the selected character is drawn again. While pending that redraw is left out, because
    // AutoStart does the selecting.
    if (shown.size() == rows.size()) {
        for (size_t i = 0; i < rows.size(); ++i) shown[i]->Bind(rows[i]);
        if (!IsPending()) SelectCharacter(npcList->GetSelectedID());
        return;
    }
    npcList->RemoveAllElt(/*immediately*/ true);
    // The largest int64_t stands for no selection. The choice falls first on the front of the
    // queue, then on the remembered character if the player has a record of it, then on the first
    // character in the account's list.
    int64_t selectID = std::numeric_limits<int64_t>::max();
    if (IsPending()) {
        selectID = listUnlockCharacters.front();
    } else if (Affinity::LastSelectedCharacterID != -1 &&
               AccountData::GetAffinityNpcInfo(Affinity::LastSelectedCharacterID)) {
        // The remembered id is reset to -1 as it is read, so it decides the selection once only.
        selectID = std::exchange(Affinity::LastSelectedCharacterID, int16_t{-1});
    } else if (!AccountData::AffinityList().empty()) {
        selectID = AccountData::AffinityList().front()->m_sCharacterID;
    }
    if (selectID != std::numeric_limits<int64_t>::max()) ShowInner();
    npcList->Set(rows, [this](int64_t uid) { SelectCharacter(uid); }, selectID);
}

// Undoes what OnCreate hid; further calls return at once.
void PageAffinity::ShowInner() {
    if (objInner->ActiveSelf()) return;
    UIEltBase::ShowUI(true, {profileInfo});
    objInner->SetActive(true);
    objNotSelected->SetActive(false);
}

// Serves both a new choice and a refresh of the character already shown. Without an account record
// the character is drawn at step 0 with 0 points.
void PageAffinity::SelectCharacter(int64_t uid) {
    const int16_t npcID = NpcOf(uid);
    const VDictNpcInfo* character = Data::Npcs().GetNpc(npcID);
    if (!character) return;
    const auto record = AccountData::GetAffinityNpcInfo(npcID);
    const VDictAffinityRewardEltInfo* step =
        Data::Affinity().GetAffinityRewardEltInfo(npcID, record ? record->m_sAffinityStep : int16_t{0});
    if (!step) return Log::Error("Character {} has no affinity step {}", npcID, record ? record->m_sAffinityStep : 0);

    if (step->m_sAffinityStep == 0) {
        talkBalloon->Hide(/*immediately*/ true);
    } else if (uid != prevSelected) {
        // The character speaks only when the selection changes, so a refresh doesn't repeat the
        // talk. This relies on prevSelected being updated further down, after this test.
        talkBalloon->Show(step->m_strDefaultTalk.Text());
    }
    rtSkeletonCreatorPos->SetAnchoredPosition(oriSkeletonCreatorPos);
    npc->SetImage(character->m_strIcon);
    profileInfo->Set(*character);
    // The closing tag travels inside the argument, so size 24 applies to what the text has before
    // its placeholder, and the behaviour lines after it keep their normal size.
    action->SetText("<size='24'>" + STR::Get("UI_0795", "</size>" + BehaviorLines(npcID)));
    levelText->SetText(GetStepString(step->m_sAffinityStep, /*includeUnit*/ true));

    const int64_t points = record ? record->m_nCurValue : 0, goal = step->m_nAffinityGoalValue;
    // 30 points of 120 fill the gauge to 0.25. A goal of 0 would divide by zero, so the gauge is
    // then set to 0.
    progress->Set(goal == 0 ? 0 : static_cast<float>(points) / static_cast<float>(goal));
    progressText->SetText(fmt::format("{0}/{1}", Points(points), Points(goal)));
    // The button depends on the points alone; missing prerequisites are reported when it is
    // clicked.
    UIEnabler::Set(rewardButton, points >= goal, /*exceptButton*/ false);
    refreshPrerequisite(*step);
    prevSelected = uid;

    // CheckPrerequisites comes last because it shows a message when something is lacking, which
    // should happen only if a first story could otherwise start.
    if (HelpCompleted() && !Affinity::IsActiveStoryTalk() && record && record->m_sAffinityStep == 0 &&
        CheckPrerequisites(*step, /*isShowMsg*/ true)) {
        unlocking = Start(UnlockStory(step->m_sStoryTalkID));
        removeAutoStartUnlockCharacters(npcID);
    }
}

// Rows are rebound when their number is unchanged and rebuilt when it differs. The caption is then
// placed just right of the list: a list 200 wide puts it at x = 232.
void PageAffinity::refreshPrerequisite(const VDictAffinityRewardEltInfo& step) {
    const auto& needs = step.m_listPrerequisitesInfo;
    rtPrerequisite->SetActive(!needs.empty());
    const auto& shown = listPrerequisiteItems->GetEltList();
    if (shown.size() == needs.size()) {
        for (size_t i = 0; i < needs.size(); ++i) shown[i]->Bind(needs[i]);
    } else {
        listPrerequisiteItems->RemoveAllElt(/*immediately*/ true);
        listPrerequisiteItems->Set(needs);
    }
    rtPrerequisiteDesc->SetAnchoredPosition({listPrerequisiteItems->GetRect()->Width() + PrerequisiteCaptionGap, 0});
}

void PageAffinity::updateHeight(float height) { Start(PlacePortrait(height)); }

// A tall portrait is lowered until its head, and the balloon above it, are on the screen.
Routine PageAffinity::PlacePortrait(float height) {
    co_await NextFrame();
    const Ref<RectTransform> portrait = skeleton->GetRect();
    const Ref<RectTransform> screen = Canvas::RootOf(Owner())->GetRect();
    const float screenHeight = screen->Height();
    // Distance from the top of the screen down to the portrait's pivot, in the root canvas's
    // units. With height 1280, screen pivot 0.5 and the portrait at y = -300, it is 640 + 300 =
    // 940.
    const float fromTop = screenHeight * (1 - screen->Pivot().y) -
                          screen->Owner()->InverseTransformPoint(portrait->Owner()->Position()).y;
    // Moves the portrait's top edge to just below the balloon and its free margin. With fromTop
    // 940, height 1000, portrait pivot 0 and a balloon 100 high, the shift is 940 - 1000 - 240 =
    // -300, which lowers it by 300.
    const float shift = fromTop - height - (talkBalloon->GetRect()->Height() + ABSOLUTE_POS_TOP_SKELETON) +
                        portrait->Pivot().y * height;
    const Vector2 at = portrait->AnchoredPosition();
    if (at.y + shift < 0) portrait->SetAnchoredPosition({at.x, at.y + shift});
}

Routine PageAffinity::UnlockStory(int16_t groupID) {
    co_await NextFrame();
    // Tested again because another talk may have begun during the frame just waited.
    if (!Affinity::IsActiveStoryTalk()) AccountData::Story::StartStory(groupID, /*forUpdateUnlock*/ false);
}

void PageAffinity::autoStartUnlockCharacters(int64_t tutoGroupID) {
    if (tutoGroupID != DictTalkBox::idHelp_Affinity || !HelpCompleted() || !IsPending()) return;
    // The help's completion can be broadcast while a loop is already running; stopping the old one
    // keeps two loops from selecting at once.
    autoStarting.Stop();
    autoStarting = Start(AutoStart());
}

// Each first story waits until nothing else is told or asked: a talk, a request, the help.
Routine PageAffinity::AutoStart() {
    // The loop advances because selecting the front leads to SelectCharacter, which removes it
    // from the queue. If no story could start, the same character stays in front and is tried
    // again. The unlocking handle covers the frame between a selection and the start of its story.
    while (IsPending()) {
        if (!Affinity::IsActiveStoryTalk() && !PageTalkPlayer::OnPlay() && !unlocking.IsRunning() &&
            !Page::Obj<PageWaiting>() && !Page::Obj<PageHelp>())
            npcList->SelectElt(listUnlockCharacters.front());
        co_await NextFrame();
    }
}

// Only the front can be removed, so choosing a character further back leaves the queue unchanged.
// When the last one goes, the existing rows are enabled again and the build callback is cleared,
// so that rows built later aren't disabled.
void PageAffinity::removeAutoStartUnlockCharacters(int16_t npcID) {
    if (!IsPending() || listUnlockCharacters.front() != npcID) return;
    listUnlockCharacters.erase(listUnlockCharacters.begin());
    if (IsPending()) return;
    SetEnableNpcButtons(true);
    npcList->callbackBuildCompleteID = nullptr;
}

void PageAffinity::SetEnableNpcButtons(bool enable) {
    for (const Ref<UIElt>& row : npcList->GetEltList()) row->SetButtonEnable(enable);
}

void PageAffinity::OnClickPresent() {
    if (!IsPending() && prevSelected != -1) presentPopup->Set(prevSelected);
}

void PageAffinity::OnClickShowReward() {
    if (!IsPending() && prevSelected != -1) rewardPopup->Set(prevSelected);
}

// Starts the step's story instead of requesting a reward here. The points are tested before the
// prerequisites, so a player who lacks both is told about the points first.
void PageAffinity::OnClickReceiveReward() {
    if (IsPending()) return;
    const int16_t npcID = NpcOf(prevSelected);
    const auto record = AccountData::GetAffinityNpcInfo(npcID);
    if (!record) return;
    const auto* step = Data::Affinity().GetAffinityRewardEltInfo(npcID, record->m_sAffinityStep);
    if (!step) return;
    if (record->m_nCurValue < step->m_nAffinityGoalValue) return SystemMsg::Add("UI_0181", STR::Get("UI_0040"));
    if (!CheckPrerequisites(*step, /*isShowMsg*/ true)) return;
    // A story group already recorded, 1 or higher, takes precedence. For example, 12 starts group
    // 12, while 0 falls back to the step's own story.
    const int16_t group =
        record->m_sAffinityCurStoryGroupID >= 1 ? record->m_sAffinityCurStoryGroupID : step->m_sStoryTalkID;
    AccountData::Story::StartStory(group, /*forUpdateUnlock*/ false);
}
