#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Enum.h"

namespace Tolvenmark {

/// What sets a talk group off.
NAMED_ENUM(ETalkStartType, int32_t, None, ObjectEnable, ObjectDisable, RaceStart, RaceReady, RaceFinish, BoostOn,
           RaceSpeed0, TutoRaceDistance, DriftStart, GetPart, GetRaceChip, AffinityRaceComplete, StoryStart);

/// What one line of a talk does.
NAMED_ENUM(ETalkAction, uint8_t, None = 1, In, Out, Look, Talk, CurtainGroup, CurtainGroupElt, CurtainGroupElt2,
           FadeBlack, SetBG, GuideHandle, BlockHandleMove, MiniTalk, MiniTalkElt, MiniTalkElt2, MiniTalkLiveRace,
           WaitForSec, CurtainZoomIn, CurtainZoomInElt, CurtainZoomOut, CurtainInput, SlowRace, SlowRaceEnd, ResumeRace,
           RepeatGroup, SetComplete, BoostGauge, InputNickName, GuideArrow, TutorialScene, RaceStartMacro, ScrollToElt,
           ScrollToChildElt, TalkQuestion, MarkQuestionRepeat, MoveMainMenuTab, AffinityRace, CloseAllPopup,
           GuideHandleOff);

NAMED_ENUM(CurtainWaitType, int32_t, None, Touch, WaitASec, TouchHandle, BoostHandle, MoveToGuide, TouchChild);

/// One step of the tutorial's spotlight: what to do, what to wait for and the tag of the object to point at.
struct VCurtainParam {
    ETalkAction m_eAction = ETalkAction::None;
    CurtainWaitType m_eWaitType = CurtainWaitType::None;
    std::string m_strName;
};

}  // namespace Tolvenmark
