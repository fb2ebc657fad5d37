#pragma once

#include "data/TalkEnums.h"
#include "story/UITalkAction.h"
#include "ui/Page.h"

class UICurtain;
class UITag;
class UITalkBox;
class UITalkMini;
namespace Tolvenmark {
struct VDictAffinityMissionInfo;
struct VDictTalkGroup;
struct VDictStoryTalkGroup;
struct VDictTalkInfo;
}  // namespace Tolvenmark

/// Plays one talk group of the tutorial or of a character's story, line by line, with the talk box, the spotlight and
/// the mini balloon, and closes itself at the group's end. There is at most one, and the static operations work on it.
class PageTalkPlayer : public Page {
public:
    static void Describe(::Type<PageTalkPlayer>& type);

    /// True while a talk plays, which is as long as its page is open.
    static bool OnPlay() { return static_cast<bool>(Obj("PageTalkPlayer")); }
    static bool OnFastPlay();
    bool IsActiveStory() const { return m_vDictStoryTalkGroup != nullptr; }

    /// For a tagged object that has become visible.
    static bool CheckStart(Ref<UITag> uiTag);
    /// True when a group started. `uiTag` may be null.
    static bool CheckStart(Tolvenmark::ETalkStartType eStartType, const std::string& param, Ref<UITag> uiTag);
    static bool CheckStartTutorial(Tolvenmark::ETalkStartType eStartType, const std::string& param, Ref<UITag> uiTag);
    static bool CheckStartStory(Tolvenmark::ETalkStartType eStartType, const std::string& param, Ref<UITag> uiTag);

    void StartTalkGroup(int16_t groupID);
    /// From the line at that place in the list; its Index decides where the talk goes on.
    void StartStoryGroup(int16_t groupID, int32_t talkIdx);

    /// The talk box's answer: `repeat` goes back to the marked question, or without a mark ends the talk.
    static void TouchNextTalk(bool repeat);
    void OnEscape();
    void ConfirmSkip();
    static void TouchStoryMission(bool isAcceptRace);

    void UpdateFocus() override;
    /// The line played now, and what plays after it. There for tests.
    int CurrentIndex() const { return m_curIdx; }
    int GetNextIndex() const;

protected:
    void OnCreate() override;

private:
    using Lines = std::vector<Tolvenmark::VDictTalkInfo>;

    const Tolvenmark::VDictTalkGroup* PlayingGroup() const;
    const Lines& PlayingLines() const;
    void PreCreatePortraits(size_t from) const;
    /// The line played now is a question, which only its own buttons end.
    bool AwaitsAnAnswer() const;
    /// A group that cannot be played leaves no idle page behind.
    void GiveUp();

    Routine WaitForMsgBox(std::string desc, std::function<void()> yesFunc);
    static void OnStartMissionRace(const Tolvenmark::VDictAffinityMissionInfo& mission);

    // The group's driver and its lines, in PageTalkPlayerLines.cpp.
    Routine ProcessTalk();
    Routine ProcessTalk(Tolvenmark::VDictTalkInfo infoTalk);
    Routine PerformAction(Tolvenmark::VDictTalkInfo infoTalk);
    void EndGroup(bool anyLinePlayed, Tolvenmark::ETalkAction lastAction);
    Routine BoxOff();
    void MiniOff();
    Routine CurtainRoutine(Tolvenmark::VCurtainParam param);
    Routine CurtainRoutine(Tolvenmark::ETalkAction eAction, std::string tarName);
    Routine CurtainInput(Tolvenmark::VDictTalkInfo infoTalk);
    Routine RaceStartMacro();
    Routine ScrollToElt(std::string tag, bool findChild);
    Routine PopupCloseAll();
    Routine MoveMainMenuTab(int16_t npcID, std::string strParam);
    Routine ShowNickPopup();
    Routine WaitWhileTabsSwitch();
    std::string GetTalkQuestionParam(const Tolvenmark::VDictTalkInfo& line) const;

    Ref<UITalkBox> uiBox;
    Ref<UICurtain> uiCurtain;
    Ref<UITalkMini> uiMiniTalk;
    Ref<SceneObject> objGuideArrow;
    Ref<SceneObject> objSkipButton;
    Ref<SceneObject> objFastPlay;
    Ref<SceneObject> imgCaptured;

    int m_curIdx = 0;
    int m_queationRepeat = 0;
    const Tolvenmark::VDictTalkGroup* m_vDictTalkGroup = nullptr;
    const Tolvenmark::VDictStoryTalkGroup* m_vDictStoryTalkGroup = nullptr;
    UITalkAction::TouchState m_touchState;
    bool m_fastPlay = false;
    bool waitForMsgBox = false;
};
