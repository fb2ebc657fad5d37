/*
 * Tells of a race's side goal, first in a talk on the loading screen and later in a small panel
 * that fades away. The scene change reaches the talk through function hooks filled in at start-up:
 * one runs Set, one asks whether the talk has closed, and one lets it close without a touch. The
 * talk's closed state is simply its object being inactive, so each path has to end by switching
 * that object off. The panel keeps no link to the talk; both only share the way the goal number is
 * put into the text.
 */
#include "story/SceneChangerSuggest.h"

#include "data/Data.h"
#include "data/DictMission.h"
#include "data/STR.h"
#include "data/TextTools.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Input.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "startup/SceneChanger.h"
#include "story/UIPortrait.h"
#include "story/UITalkBox.h"
#include "ui/Any.h"
#include "ui/tween/Tweens.h"

using Tolvenmark::VDictSuggestInfo;
using Tolvenmark::VItemInfo;

REGISTER_COMPONENT(SceneChangerSuggest, Component);
REGISTER_COMPONENT(SuggestPanel, Component);

namespace {

constexpr int16_t speakerNpcID = 7;
constexpr float panelFadeInSeconds = 0.25f;
constexpr float panelStaySeconds = 3;
constexpr float panelFadeOutSeconds = 0.5f;

std::string WithGoal(std::string text, int goal) {
    // Each "_1_" becomes the grouped number, so "Drift _1_ m" with 500 reads "Drift 500 m".
    TextTools::ReplaceAll(text, "_1_", STR::Grouped(goal));
    return text;
}

// The scene change asks the loading screen's talk through these, as it lies below the talks.
const bool toldOnLoading =
    (SceneChanger::tellSuggest = [](SceneObject& talk,
                                    int16_t suggestID) { return talk.GetComponent<SceneChangerSuggest>()->Set(suggestID); },
     SceneChanger::suggestClosed = [](SceneObject& talk) { return talk.GetComponent<SceneChangerSuggest>()->CheckClose(); },
     SceneChanger::passSuggest = [](SceneObject& talk) { talk.GetComponent<SceneChangerSuggest>()->PassWaitTouch(); },
     true);

}  // namespace

void SceneChangerSuggest::Describe(Type<SceneChangerSuggest>& type) {
    type.Field("uiBox", &SceneChangerSuggest::uiBox)
        .Field("rewards", &SceneChangerSuggest::rewards)
        .Field("rewardText", &SceneChangerSuggest::rewardText);
}

void SceneChangerSuggest::OnCreate() { rewardText->Owner()->SetActive(false); }

void SceneChangerSuggest::Tick() {
    if (uiBox) uiBox->UpdateFocus();
}

Routine SceneChangerSuggest::Set(int16_t sSuggestID) {
    AttachPortrait();
    uiBox->Init({});
    const VDictSuggestInfo* info = Data::Mission().GetSuggestInfo(sSuggestID);
    // Without an entry for the ID the object goes inactive, so CheckClose is true at once and
    // nothing waits for a talk that never starts.
    Owner()->SetActive(info != nullptr);
    if (info) co_await Talk(info);
}

void SceneChangerSuggest::AttachPortrait() {
    const Ref<SceneObject> object = AnyStatic::AddPortrait(Owner()->GetComponentInParent<Canvas>());
    const Ref<UIPortrait> portrait = object ? object->GetComponent<UIPortrait>() : nullptr;
    if (!portrait) return;
    // Taken before the move to the new parent and put back afterwards, so that the portrait keeps
    // its size there.
    const Vector2 size = portrait->GetRect()->SizeDelta();
    portrait->Owner()->SetParent(Owner());
    portrait->Owner()->SetLocalScale(Vector3::One);
    portrait->Owner()->SetAsFirstSibling();
    if (portrait->shadow) portrait->shadow->GetComponent<Image>()->SetEnabled(false);
    portrait->GetRect()->SetSizeDelta(size);
    uiBox->InitPortrait(portrait);
}

Routine SceneChangerSuggest::Talk(const VDictSuggestInfo* info) {
    std::vector<VItemInfo> items = info->m_listRewardItemInfo;
    // Entries of type 0 are empty reward slots and would otherwise become rows in the list.
    std::erase_if(items, [](const VItemInfo& item) { return item.m_byType == 0; });

    co_await uiBox->SetActiveSlideInNpc(true, speakerNpcID);
    // Needs a race with its race info already set, as neither is checked.
    co_await uiBox->Talk(ETalkAction::Talk, WithGoal(info->m_strTalk, Race::single->curRaceInfo->suggestGoalVal));

    rewardText->Owner()->SetActive(true);
    rewards->Set(std::move(items));
    // Started and not awaited, so Set ends here while the talk stays open.
    Start(WaitTouch());
}

Routine SceneChangerSuggest::WaitTouch() {
    // At least one frame passes before the first test, even when noTouch is set. A pointer that is
    // merely held down counts as the touch.
    do {
        co_await NextFrame();
    } while (!noTouch && !Input::PointerHeld());
    co_await uiBox->SlideOut();
    co_await uiBox->SetActive(false);
    Owner()->SetActive(false);
}

void SuggestPanel::Describe(Type<SuggestPanel>& type) {
    type.Field("txtDesc", &SuggestPanel::txtDesc).Field("txtResult", &SuggestPanel::txtResult);
}

void SuggestPanel::Show(const VDictSuggestInfo& info, int goalVal, State state) {
    if (state != State::READY) {
        if (showOnce) return;
        // Stays false until the race is ready, so a result shown earlier does not use up the
        // single showing. READY skips this check entirely.
        showOnce = Race::single && Race::single->ready;
    }
    txtDesc->SetText(WithGoal(info.m_strDesc, goalVal));
    txtResult->SetText(EnumName(state));
    Owner()->SetActive(true);
    UITweenAlpha::Start(Owner(), 0, 1, TWParam::New(panelFadeInSeconds));
    // Stops the earlier countdown, which would otherwise fade out the newly shown text too soon.
    hiding.Stop();
    hiding = Start(Hide());
}

Routine SuggestPanel::Hide() {
    co_await RealSeconds(panelStaySeconds);
    UITweenAlpha::Start(Owner(), 1, 0, TWParam::New(panelFadeOutSeconds)->DisableOnFinish());
}
