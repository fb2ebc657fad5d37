#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

class Text;
class UIList;
class UITalkBox;
namespace Tolvenmark {
struct VDictSuggestInfo;
}

/// The talk on the loading screen that tells of a race's side goal and its rewards. The race waits while it is active.
class SceneChangerSuggest : public Component {
public:
    static void Describe(Type<SceneChangerSuggest>& type);

    /// Ends when the words are all there; the talk then waits for a touch by itself. To be run by an active object.
    Routine Set(int16_t sSuggestID);
    /// For unattended races: the talk closes without a touch.
    void PassWaitTouch() { noTouch = true; }
    bool CheckClose() const { return !Owner()->ActiveSelf(); }

private:
    void OnCreate() override;
    void Tick() override;

    void AttachPortrait();
    Routine Talk(const Tolvenmark::VDictSuggestInfo* info);
    Routine WaitTouch();

    Ref<UITalkBox> uiBox;
    Ref<UIList> rewards;
    Ref<Text> rewardText;
    bool noTouch = false;
};

/// Shows a side goal and how it stands for a few seconds.
class SuggestPanel : public Component {
public:
    NESTED_ENUM(State, int32_t, READY, SUCCESS, FAIL);

    static void Describe(Type<SuggestPanel>& type);

    /// Once the race is under way, only its first result is shown.
    void Show(const Tolvenmark::VDictSuggestInfo& info, int goalVal, State state);

private:
    Routine Hide();

    Ref<Text> txtDesc;
    Ref<Text> txtResult;
    bool showOnce = false;
    RoutineHandle hiding;
};
