/*
 * Supports the steering lesson with slow motion and a mark on the steering bar. Input holds static
 * flags and swaps the race's stopping timers for a slow one and back, while Guide fades the mark
 * in and out in routines that check again after each wait whether it still exists. The static
 * state outlives a race, so Input::Reset has to run between races.
 */
#include "race/TutoHandle.h"

#include "data/STR.h"
#include "engine/scene/RectTransform.h"
#include "lists/UIGuideArrow.h"
#include "race/Handle.h"
#include "race/Race.h"
#include "ui/Any.h"
#include "ui/Art.h"
#include "ui/PageMsgBox.h"
#include "ui/UITag.h"
#include "ui/tween/Tweens.h"

namespace TutoHandle {
namespace {

constexpr float SlowTimeScale = 0.3f;
constexpr float FadeSeconds = 0.25f;
/// Nearer than so many canvas units, the player has reached the mark, and it pops.
constexpr float ReachedDistance = 20;
constexpr float PopScale = 2;

}  // namespace

// Slow motion always lets the pedal through, while waiting alone does so just as long as no
// PageMsgBox is open.
bool Input::forceEnable() { return m_slow || (m_wait && !Page::Obj<PageMsgBox>()); }

bool Input::Lock(bool enable, bool forceCenter) {
    return Race::single && Race::single->handle && Race::single->handle->LockPosX(enable, forceCenter);
}

void Input::SetSlow(bool enable) {
    const Ref<Race> race = Race::single;
    if (!race) return;
    m_slow = race->handle->autoAccel = enable;
    if (enable) {
        race->AddTimer(SlowTimeScale, NAME_GUIDE_TIMER);
        // The reasons are kept to be put back later. Each enabling overwrites the list, so it has
        // to be paired with a disabling.
        reasonStopped = race->GetStoppedTimer();
        for (const std::string& reason : reasonStopped) race->RemoveTimer(reason);
    } else {
        race->RemoveTimer(NAME_GUIDE_TIMER);
        // A time scale of 0 stops the race again for each reason lifted before.
        for (const std::string& reason : reasonStopped) race->AddTimer(0, reason);
    }
}

void Input::Reset() {
    m_wait = m_slow = false;
    reasonStopped.clear();
}

Routine Guide::SetGuideHandle(float posX, std::string sParam, Ref<SceneObject> arrowTemplate) {
    if (!Race::single) co_return;
    const Ref<SceneObject> handle = Race::single->handle->Owner();
    if (!m_guideHandle) {
        m_guideHandle = Art::InstantiateUI("HandleGuide", handle->Parent());
        UITagStatic::AddTag(m_guideHandle, STR::Get(sParam));
    }
    const Ref<SceneObject> mark = m_guideHandle;
    mark->SetParent(handle->Parent());
    AnyStatic::InitTransform(mark->GetRect(), handle->GetRect(), true);
    mark->SetLocalScale(Vector3::One);
    mark->GetRect()->SetAnchoredPosition({posX, handle->GetRect()->AnchoredPosition().y});
    mark->SetActive(true);

    co_await Race::single->Start(AnyStatic::FadeIn(mark, FadeSeconds));
    // The mark may have been destroyed during the fade.
    if (mark) UIGuideArrow::SetGuideArrow(handle, mark, arrowTemplate);
}

Routine Guide::DestoryGuideHandle(float delay) {
    Log::Info("UITutorialRace.DestoryGuideHandle");
    if (delay > 0) co_await RealSeconds(delay);

    if (const Ref<SceneObject> mark = m_guideHandle; mark && Race::single) {
        // Both share one parent, so their local positions can be compared.
        if (Vector3::Distance(Race::single->handle->Owner()->LocalPosition(), mark->LocalPosition()) < ReachedDistance)
            UITweenScale::Start(mark, PopScale, TWParam::New(FadeSeconds));
        Log::Info("Start Face Out.");
        const Ref<UITween> fade = UITweenAlpha::Start(mark, 0, TWParam::New(FadeSeconds));
        // A tween that is gone counts as finished, or the wait would never end.
        co_await Until([fade] { return !fade || !fade->IsTweening(); });
        Log::Info("Fade Out Complete.");
    }
    UIGuideArrow::RemoveGuideArrow();
    DestroyImmediate(m_guideHandle);
}

}  // namespace TutoHandle
