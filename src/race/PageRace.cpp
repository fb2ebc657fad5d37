/*
 * Manages the race scene's pages and a warning bubble for a player whose car stands still.
 * UpdateFocus polls the state of the handle and acts when it changes: showing fades the bubble in
 * and starts a routine that keeps it placed, and hiding fades it out until the object is disabled,
 * which ends that routine. A second component, Quake, throws its object about its local origin at
 * a rate set from outside.
 */
#include "race/PageRace.h"

#include "account/AccountDataStory.h"
#include "account/AffinityStory.h"
#include "engine/canvas/EventSystem.h"
#include "engine/core/Random.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "race/Handle.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/RaceScreenHooks.h"
#include "race/UITutorialRace.h"
#include "ui/PageHooks.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(PageRace, PageMgr);
REGISTER_COMPONENT(Quake, Component);

namespace {

constexpr float WarningFadeSeconds = 0.2f;

void SetX(RectTransform& rect, float x) { rect.SetAnchoredPosition({x, rect.AnchoredPosition().y}); }

// Distance from the pivot to the right edge: a width of 200 with a pivot at 0.25 reaches 150.
float ReachRight(const RectTransform& rect) { return rect.Width() * (1 - rect.Pivot().x); }

}  // namespace

void PageRace::Describe(::Type<PageRace>& type) {
    type.Field("fps", &PageRace::fps).Field("eventSystem", &PageRace::eventSystem);
    type.Field("warningSpeed0", &PageRace::warningSpeed0).Field("warningSpeed0Box", &PageRace::warningSpeed0Box);
    type.Field("warningSpeed0Arrow", &PageRace::warningSpeed0Arrow).Operation("AskToExit", &PageRace::AskToExit);
}

void PageRace::OnBegin() {
    PageMgr::OnBegin();
    // Applies the count that holds at the start, so the event system matches it before the first
    // change.
    OnChangePageCount(GetPageCount());
    fps->SetActive(RaceScreenHooks::showFPS);
}

void PageRace::OnChangePageCount(int count) {
    if (eventSystem) eventSystem->SetEnabled(count > 0);
}

void PageRace::ExitRace() {
    // Both checks come before the load, because Race::single is cleared when the race is disposed.
    if (UITutorialRace::single) AccountData::Tutorial::SkipTutoRace();
    if (Race::single && Race::single->curRaceInfo->isStoryRace()) AffinityStory::ReleaseStoryTalk();
    LoadScene("Main");
}

void PageRace::UpdateFocus() {
    PageMgr::UpdateFocus();
    // The exchange stores the new state and yields the old one, so a fade starts on a change and
    // not on every update.
    if (const bool isStanding = CheckSpeed0(); isStanding != std::exchange(isShowTalkSpeed0, isStanding))
        isStanding ? ShowTalkSpeed0() : HideTalkSpeed0();
}

bool PageRace::CheckSpeed0() {
    return Race::single && Race::single->handle->IsIdling() && !PageOf::TalkShown() &&
           !Race::single->curRaceInfo->isTuto();
}

void PageRace::ShowTalkSpeed0() {
    UITweenAlpha::Start(warningSpeed0->Owner(), 1, TWParam::New(WarningFadeSeconds));
    // A bubble shown again before its fade-out has ended still has its old routine running;
    // stopping that leaves one routine to place it.
    placing.Stop();
    placing = Start(KeepWarningOnScreen());
}

void PageRace::HideTalkSpeed0() {
    UITweenAlpha::Start(warningSpeed0->Owner(), 0, TWParam::New(WarningFadeSeconds)->DisableOnFinish());
}

/// The bubble rides on the knob. It leans towards the middle of the screen as far as its arrow can reach.
Routine PageRace::KeepWarningOnScreen() {
    while (warningSpeed0->Owner()->ActiveSelf()) {
        co_await EndOfFrame();
        // If the box reaches 150 and the arrow 30, the reach is 120. A knob at 200 then moves the
        // bubble to -120 and the arrow to 120, so the arrow stays within the box.
        const float reach = ReachRight(*warningSpeed0Box) - ReachRight(*warningSpeed0Arrow);
        const float lean = Math::Clamp(Race::single->handle->GetRect()->AnchoredPosition().x, -reach, reach);
        SetX(*warningSpeed0, -lean);
        SetX(*warningSpeed0Arrow, lean);
    }
}

void Quake::Describe(Type<Quake>& type) { type.Field("power", &Quake::power).Operation("SetRate", &Quake::SetRate); }

void Quake::SetRate(float rateTo) {
    const Quaternion turn = Quaternion::Euler(0, 0, Random::Range(135.f, 225.f));
    // Normalizing keeps rounding errors from building up as each direction is turned from the
    // last. With dir (1, 0), a turn of 180 degrees, a rate of 0.5 and a power of 4, the object
    // lands at (-2, 0).
    dir = (turn * Vector3(dir.x, dir.y, 0)).XY().Normalized();
    const Vector2 offset = dir * rateTo * power;
    Owner()->SetLocalPosition({offset.x, offset.y, Owner()->LocalPosition().z});
}
