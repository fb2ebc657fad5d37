#include "story/PageTalkPlayer.h"

#include "engine/core/Log.h"

void PageTalkPlayer::StartStoryGroup(int16_t, int32_t) { Unbuilt("PageTalkPlayer::StartStoryGroup"); }

void PageTalkPlayer::CheckStart(Ref<UITag>) { Unbuilt("PageTalkPlayer::CheckStart"); }

bool PageTalkPlayer::OnFastPlay() {
    Unbuilt("PageTalkPlayer::OnFastPlay");
    return false;
}

bool PageTalkPlayer::CheckStart(Tolvenmark::ETalkStartType, const std::string&, Ref<UITag>) {
    Unbuilt("PageTalkPlayer::CheckStart");
    return false;
}

void PageTalkPlayer::OnEscape() { Unbuilt("PageTalkPlayer::OnEscape"); }

void PageTalkPlayer::TouchStoryMission(bool) { Unbuilt("PageTalkPlayer::TouchStoryMission"); }
