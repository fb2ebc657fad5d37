// The talk group's driver and what each of its lines does.
#include "account/AccountDataIdentity.h"
#include "account/AccountDataStory.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictTalkBox.h"
#include "data/STR.h"
#include "data/TextTools.h"
#include "engine/canvas/Canvas.h"
#include "lists/UIElt.h"
#include "lists/UIEnabler.h"
#include "lists/UIGuideArrow.h"
#include "lists/UIList.h"
#include "lobby/PageMain.h"
#include "net/AffinityRequests.h"
#include "race/Handle.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/TutoHandle.h"
#include "service/PageCreateNick.h"
#include "startup/SceneChanger.h"
#include "story/PageTalkPlayer.h"
#include "story/UICurtain.h"
#include "story/UITalkBox.h"
#include "story/UITalkMini.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "ui/Any.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "ui/UITag.h"
#include "ui/tween/UITween.h"

using namespace Tolvenmark;

namespace {

bool InTheLobby() { return static_cast<bool>(Page::Obj<PageMain>()); }

bool OnSceneChange() { return static_cast<bool>(SceneChanger::single); }

/// The first child that is shown and is not switched by an enabler, or the object itself.
Ref<SceneObject> FirstPlainChild(Ref<SceneObject> object) {
    for (const Ref<SceneObject> child : object->Children())
        if (child->ActiveInHierarchy() && !child->GetComponent<UIEnabler>()) return child;
    return object;
}

}  // namespace

int PageTalkPlayer::GetNextIndex() const {
    if (!m_fastPlay) return m_curIdx + 1;
    const Lines& lines = PlayingLines();
    const int count = static_cast<int>(lines.size());
    if (PlayingGroup() && PlayingGroup()->m_bSkipableGroup) return count;
    for (int next = m_curIdx + 1; next < count; ++next)
        if (!lines[next].skipable()) return next;
    return count;
}

// Drives the whole group: one awaited ProcessTalk per line, then EndGroup. A group has to be set
// beforehand, as its ID is read without a check. An index at or past the end plays nothing but
// still reaches EndGroup, while a negative one is logged and handed to GiveUp.
Routine PageTalkPlayer::ProcessTalk() {
    while (Obj<PageWaiting>() || OnSceneChange()) co_await NextFrame();
    const Lines& lines = PlayingLines();
    const int16_t groupID = PlayingGroup()->m_sID;
    bool anyLinePlayed = false;
    ETalkAction lastAction = ETalkAction::None;
    while (m_curIdx < static_cast<int>(lines.size())) {
        if (m_curIdx < 0) {
            Log::Error("Invalid '{}'! groupID: {}, idx: {}", "VDictTalkInfo", groupID, m_curIdx);
            co_return GiveUp();
        }
        // This reference and the list behind it are used again after the wait below, so the lines
        // must stay in place while the group plays. The called routine takes its own copy, which
        // lives in its frame.
        const VDictTalkInfo& line = lines[m_curIdx];
        co_await ProcessTalk(line);
        anyLinePlayed = true;
        lastAction = line.m_eAction();
        // Worked out only after the line has finished, so a change to the index or to fast play
        // made while the line waited decides where the talk goes on.
        m_curIdx = GetNextIndex();
    }
    EndGroup(anyLinePlayed, lastAction);
}

void PageTalkPlayer::EndGroup(bool anyLinePlayed, ETalkAction lastAction) {
    // Comes before the early return, so that a SlowRace line without its SlowRaceEnd cannot leave
    // the race slow after the group.
    TutoHandle::Input::SetSlow(false);
    if (OnSceneChange()) return;  // the scene change takes the page with it
    // Read before the page is removed, so that nothing after the removal needs a member of it.
    const VDictStoryTalkGroup* story = m_vDictStoryTalkGroup;
    PageMgr::Remove(Ref<Page>(this));
    // Completion is reported for stories alone, and only if a line was played: a story started
    // past its last line reports nothing. A group that ends on AffinityRace is not reported here
    // either.
    if (story && anyLinePlayed && lastAction != ETalkAction::AffinityRace)
        AffinityRequests::AffinityStroyComplete_REQ(story->m_sNpcID, AccountData::Story::GetAffinityStep(*story));
}

// Holds a line back until the lobby's tabs have settled and no page is still being added, because
// the line may look for tagged objects there. The frame after the action makes each line take at
// least one frame, and a message box that is still awaited then keeps the next line from starting.
Routine PageTalkPlayer::ProcessTalk(VDictTalkInfo infoTalk) {
    if (InTheLobby() && Lobby::ChangingTab()) {
        Log::Info("{}", STR::GREEN("Wait for PageMain"));
        co_await WaitWhileTabsSwitch();
    }
    while (PageMgr::OnAddAsync()) co_await NextFrame();
    Log::Info("{}", STR::GREEN(fmt::format("On Talk[{}] {}", infoTalk.m_sIdx, EnumName(infoTalk.m_eAction()))));
    co_await PerformAction(infoTalk);
    co_await NextFrame();
    while (waitForMsgBox) co_await NextFrame();
}

// The lobby is tested again each frame, so leaving it ends the wait as well.
Routine PageTalkPlayer::WaitWhileTabsSwitch() {
    while (InTheLobby() && Lobby::ChangingTab()) co_await NextFrame();
}

Routine PageTalkPlayer::BoxOff() { co_await uiBox->SetActive(false); }

// Starts the hiding and goes on without waiting for it. Lines that need the balloon gone first
// await SetActiveFalse themselves.
void PageTalkPlayer::MiniOff() { Start(uiMiniTalk->SetActiveFalse(0)); }

Routine PageTalkPlayer::PerformAction(VDictTalkInfo line) {
    using enum ETalkAction;
    // The same number means different things by action: a character for In, Look and Talk, a group
    // ID for RepeatGroup and SetComplete.
    const auto npc = static_cast<int16_t>(line.WholeParam());
    const std::string text = line.m_strParam;
    switch (line.m_eAction()) {
        case In:
            MiniOff();
            co_await uiBox->SetActiveSlideInNpc(true, npc);
            break;
        case Out:
            MiniOff();
            co_await uiBox->SetActive(true);
            co_await uiBox->SlideOut();
            co_await BoxOff();
            break;
        case Look:
            MiniOff();
            co_await uiBox->SetActive(true);
            co_await uiBox->ChangeLook(npc);
            break;
        case Talk:
        case TalkQuestion:
            MiniOff();
            co_await uiBox->SetActiveSlideInNpc(true, npc);
            co_await uiBox->Talk(line.m_eAction(), GetTalkQuestionParam(line));
            // A question waits for its answer even in fast play.
            if (!m_fastPlay || line.m_eAction() == TalkQuestion) co_await m_touchState.Wait();
            break;
        case CurtainGroup:
        case CurtainGroupElt:
        case CurtainGroupElt2:
            co_await BoxOff();
            co_await CurtainRoutine(VCurtainParam(line));
            break;
        case GuideHandle:
            co_await BoxOff();
            co_await TutoHandle::Guide::SetGuideHandle(line.m_fParam, text, objGuideArrow);
            break;
        case BlockHandleMove: {
            // Only exactly 1 locks; another value, such as 0, unlocks. Automatic acceleration
            // follows the lock, so the car keeps driving while the player cannot steer.
            const bool locks = line.m_fParam == 1;
            TutoHandle::Input::Lock(locks, false);
            if (Race::single && Race::single->handle) Race::single->handle->AutoAccel(locks);
            break;
        }
        case MiniTalk:
        case MiniTalkElt:
        case MiniTalkElt2:
        case MiniTalkLiveRace:
            co_await BoxOff();
            co_await uiMiniTalk->Talk(UITalkMini::Param(line));
            break;
        case WaitForSec: co_await RealSeconds(line.m_fParam); break;
        case CurtainZoomIn:
        case CurtainZoomInElt:
            co_await BoxOff();
            co_await uiCurtain->ZoomIn(UICurtain::Param(VCurtainParam(line)));
            break;
        case CurtainZoomOut:
            MiniOff();
            // A positive parameter lets the next line start while the curtain is still zooming
            // out; zero or less waits for the end.
            if (line.m_fParam > 0)
                Start(uiCurtain->ZoomOut());
            else
                co_await uiCurtain->ZoomOut();
            break;
        // The enumerators brought in above hide the methods of the same name within this function,
        // so these calls need "this->".
        case CurtainInput: co_await this->CurtainInput(line); break;
        case SlowRace: TutoHandle::Input::SetSlow(true); break;
        case SlowRaceEnd: TutoHandle::Input::SetSlow(false); break;
        case ResumeRace:
            TutoHandle::Input::Enable(true);
            if (Race::single) Race::single->RemoveTimer(Owner()->Name());
            break;
        case RepeatGroup:
            // A positive parameter names the group whose completion is deleted. With zero or less
            // it is the playing group, and only for a tutorial: in group 5, a parameter of 12
            // clears 12 and 0 clears 5, while a story clears nothing.
            if (npc > 0)
                AccountData::Tutorial::DeleteComplete(npc);
            else if (m_vDictTalkGroup && !m_vDictStoryTalkGroup)
                AccountData::Tutorial::DeleteComplete(m_vDictTalkGroup->m_sID);
            break;
        case SetComplete: AccountData::Tutorial::SetComplete(npc); break;
        case BoostGauge:
            // The gauge is a share from 0 to 1, so 1.5 fills it and a negative value empties it.
            if (Race::single && Race::single->traceCar)
                Race::single->traceCar->physic->boosterFilled = Math::Clamp01(line.m_fParam);
            break;
        case InputNickName: co_await ShowNickPopup(); break;
        case GuideArrow: UIGuideArrow::SetGuideArrow(line, objGuideArrow); break;
        case TutorialScene: Race::StartTutorial(); break;
        case RaceStartMacro: co_await this->RaceStartMacro(); break;
        case ScrollToElt:
        case ScrollToChildElt:
            co_await BoxOff();
            co_await this->ScrollToElt(text, line.m_eAction() == ScrollToChildElt);
            break;
        // Keeps the place of the mark itself, not that of the question after it.
        case MarkQuestionRepeat: m_queationRepeat = m_curIdx; break;
        case MoveMainMenuTab:
            co_await BoxOff();
            // Awaited rather than started by MiniOff, since the tab move may put up a balloon of
            // its own.
            co_await uiMiniTalk->SetActiveFalse(0);
            co_await this->MoveMainMenuTab(npc, text);
            break;
        case AffinityRace:
            // The mission text exists for stories only, so elsewhere the line passes without a box
            // or a wait.
            if (!IsActiveStory()) break;
            MiniOff();
            co_await uiBox->SetActiveSlideInNpc(true, 0);
            co_await uiBox->Talk(AffinityRace, GetTalkQuestionParam(line));
            co_await m_touchState.Wait();
            break;
        case CloseAllPopup: co_await PopupCloseAll(); break;
        case GuideHandleOff: co_await TutoHandle::Guide::DestoryGuideHandle(line.m_fParam); break;
        default: break;  // None, FadeBlack and SetBG show nothing here
    }
}

// The balloon goes only after the wait, so one put up beforehand, as MoveMainMenuTab does, stays
// readable while the curtain points at its target.
Routine PageTalkPlayer::CurtainRoutine(VCurtainParam param) {
    co_await BoxOff();
    co_await uiCurtain->ZoomIn(UICurtain::Param(param));
    co_await uiCurtain->GetWaitFunc(param.m_eWaitType);
    MiniOff();
    co_await uiCurtain->ZoomOut();
}

Routine PageTalkPlayer::CurtainRoutine(ETalkAction eAction, std::string tarName) {
    co_await CurtainRoutine(VCurtainParam{eAction, CurtainWaitType::Touch, std::move(tarName)});
}

// Waits on the curtain as it stands, without zooming in or out. A comma in the text marks a
// balloon to be shown during the wait; it is started and not awaited, so that the input can end
// the line at any moment.
Routine PageTalkPlayer::CurtainInput(VDictTalkInfo line) {
    const std::string text = line.m_strParam;
    const bool additive = !text.empty() && text.find(',') != std::string::npos;
    co_await BoxOff();
    if (additive) Start(uiMiniTalk->Talk(UITalkMini::Param(text)));
    co_await uiCurtain->GetWaitFunc(static_cast<CurtainWaitType>(line.WholeParam()));
    Log::Info("uiCurtain.Wait Complete");
    co_await uiMiniTalk->SetActiveFalse(0);
}

/// The walk from wherever the lobby is to the start of a race, one touch at a time.
Routine PageTalkPlayer::RaceStartMacro() {
    co_await BoxOff();
    // The string holds a tag without a comma, so no balloon appears and the -1 is never used as a
    // character.
    co_await MoveMainMenuTab(-1, fmt::format("{}{}", UITag::MAIN_MENU, EnumName(LobbyTab::Race)));
    co_await ScrollToElt("TagContentRaceTrack", true);
    co_await CurtainRoutine(ETalkAction::CurtainGroupElt, "TagContentRaceTrack");
    co_await CurtainRoutine(ETalkAction::CurtainGroup, "TagRaceReady");
    while (PageMgr::OnAddAsync()) co_await NextFrame();
    // The pages still being added are waited for above, so that the curtain does not look for the
    // tag too early.
    co_await CurtainRoutine(ETalkAction::CurtainGroup, "TagRaceStart");
}

// Does nothing when the tag, or a list around the target, is not found. The waits span frames in
// which the objects may go away, which is why the references are tested again in each condition.
Routine PageTalkPlayer::ScrollToElt(std::string tag, bool findChild) {
    const Ref<UITag> uiTag = UITag::GetByTag(tag);
    if (!uiTag) co_return;
    const Ref<SceneObject> target = findChild ? FirstPlainChild(uiTag->Owner()) : uiTag->Owner();
    co_await WaitWhileTabsSwitch();
    const Ref<UIElt> row = target ? target->GetComponentInParent<UIElt>() : nullptr;
    const Ref<UIList> list = row ? row->Owner()->GetComponentInParent<UIList>() : nullptr;
    if (!list) co_return;
    // A running tween still moves the list, and a row can only be scrolled to once the list has
    // been built up to its data count; both are waited for before the scroll.
    while (list && list->Owner()->GetComponent<UITween>() && list->Owner()->GetComponent<UITween>()->Enabled())
        co_await NextFrame();
    while (list && list->GetBuildIndex() < list->GetDataCount()) co_await NextFrame();
    if (list && row) co_await list->Scroll(row->GetIdx(), false);
}

// Each pass points at one close button and waits for a touch, so two boxes that each close on a
// touch take two passes.
Routine PageTalkPlayer::PopupCloseAll() {
    while (!PageMgr::CheckFocused(Page::Mgr()) && UITag::GetByTag(UITag::MSGBOX_CLOSE))
        co_await CurtainRoutine(ETalkAction::CurtainGroup, UITag::MSGBOX_CLOSE);
}

Routine PageTalkPlayer::MoveMainMenuTab(int16_t npcID, std::string strParam) {
    if (!InTheLobby()) co_return;
    co_await PopupCloseAll();
    // The parts are views into the parameter, which this routine holds by value, so they stay
    // valid across the waits.
    const std::vector<std::string_view> parts = TextTools::Split(strParam, ",");
    const std::string tag(parts.empty() ? std::string_view() : parts[0]);
    // The cut is limited to the tag's length, since substr throws when it starts past the end. A
    // tag that is too short gives an empty name and ends in the error below.
    const std::string_view tabName = std::string_view(tag).substr(std::min(tag.size(), std::strlen(UITag::MAIN_MENU)));
    const auto tab = EnumFromName<LobbyTab>(tabName, /*ignoreCase*/ true);
    if (!tab) co_return Log::Error("No lobby tab is called '{}'", tabName);
    if (Lobby::CurrentTab() == LobbyTab::None || Lobby::CurrentTab() == *tab) co_return;
    // The balloon gets the whole parameter, tag included, behind the character: for character 3
    // the text starts with "[npc:3]".
    if (parts.size() > 1) co_await uiMiniTalk->Talk(UITalkMini::Param(fmt::format("[npc:{}]{}", npcID, strParam)));
    co_await CurtainRoutine(ETalkAction::CurtainGroup, tag);
}

Routine PageTalkPlayer::ShowNickPopup() {
    if (!AccountData::Nick().empty()) co_return;
    co_await BoxOff();
    const Ref<PageCreateNick> nick = PageMgr::Add<PageCreateNick>();
    if (nick) nick->raycaster.SetEnabled(true);
    // This page stops taking touches so that they reach the nickname page, and takes them again
    // once that page is gone. If no page was added, the loop ends at once and touches come back
    // directly.
    raycaster.SetEnabled(false);
    while (nick) co_await NextFrame();
    raycaster.SetEnabled(true);
}

// Returns the line's own text except for a story's AffinityRace, whose text is built from the
// mission. A mission that is not found gives an empty text, yet the caller still shows the box and
// waits for the answer.
std::string PageTalkPlayer::GetTalkQuestionParam(const VDictTalkInfo& line) const {
    if (!IsActiveStory() || line.m_eAction() != ETalkAction::AffinityRace) return line.m_strParam;
    const auto id = static_cast<int16_t>(line.WholeParam());
    const VDictAffinityMissionInfo* mission = Data::Affinity().GetMissionInfo(id);
    if (!mission) {
        Log::Info("{}", STR::RED(fmt::format("Not Found Story Mission index : {}", id)));
        return {};
    }
    std::string text = STR::Get("UI_0508");
    const std::string condition = std::to_string(mission->m_sCondition);
    // The two known race types put the base text and the condition into a sentence of their own;
    // other types keep the base text alone.
    switch (static_cast<ERaceType>(mission->m_byRaceType)) {
        case ERaceType::Normal: text = STR::Get("UI_0504", text, condition); break;
        case ERaceType::SupportPolice: text = STR::Get("UI_0505", text, condition); break;
        default: break;
    }
    // A limit below 1 means no time limit, and the text then says nothing of it.
    if (mission->m_nLimitTime >= 1) text += STR::Get("UI_0506", STR::TIME_MMSSMM(mission->m_nLimitTime, -1));
    return text;
}
