#pragma once

#include "data/TalkEnums.h"
#include "ui/Page.h"

class UITag;

/// Plays the dialogues of the story and the tutorial.
class PageTalkPlayer : public Page {
public:
    static bool OnFastPlay();
    /// True while a talk plays, which is as long as its page is open.
    static bool OnPlay() { return static_cast<bool>(Obj("PageTalkPlayer")); }
    static void CheckStart(Ref<UITag> tag);
    /// True when a talk started.
    static bool CheckStart(Tolvenmark::ETalkStartType eStartType, const std::string& param, Ref<UITag> uiTag);
    void OnEscape();
    static void TouchStoryMission(bool isAcceptRace);
    void StartStoryGroup(int16_t groupID, int32_t line);
};
