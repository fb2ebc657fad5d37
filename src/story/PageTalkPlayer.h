#pragma once

#include "ui/Page.h"

/// Plays the dialogues of the story and the tutorial.
class PageTalkPlayer : public Page {
public:
    void StartStoryGroup(int16_t groupID, int32_t line);
};
