#pragma once

#include "ui/Page.h"

class UITag;

/// Plays the dialogues of the story and the tutorial.
class PageTalkPlayer : public Page {
public:
    static bool OnFastPlay();
    static void CheckStart(Ref<UITag> tag);
    void StartStoryGroup(int16_t groupID, int32_t line);
};
