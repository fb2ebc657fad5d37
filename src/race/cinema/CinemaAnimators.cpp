/*
 * Poses the pieces of a cut-scene from the timeline: a camera or look-at point on a spline, a
 * track event, a skinned clip, or one blended property. Each Simulate takes its time or rate from
 * the base class and writes the result straight to its target. Engine clips are stopped or held at
 * speed 0, so that the timeline alone moves them. Where a target is absent, the step does nothing.
 */
#include "race/cinema/CinemaAnimators.h"

#include "engine/canvas/Image.h"
#include "engine/effects/Animation.h"
#include "engine/effects/LensFlare.h"
#include "engine/render/ImageEffects.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "fx/TrackEvent.h"
#include "race/cinema/CinemaCarSetup.h"
#include "race/cinema/CinemaMaker.h"
#include "track/Track.h"

namespace {

const std::string EventsRoot = "_Events";
/// A flare shows once its blend passes half way.
constexpr float FlareShownAbove = 0.5f;

}  // namespace

REGISTER_COMPONENT(CinemaCamera, CinemaPartition);
REGISTER_COMPONENT(CinemaCarPath, CinemaPartition);
REGISTER_COMPONENT(CinemaPath, CinemaAnimator);
REGISTER_COMPONENT(CinemaEvent, CinemaAnimator);
REGISTER_COMPONENT(CinemaSkinned, CinemaAnimator);
REGISTER_COMPONENT(CinemaVarious, CinemaAnimator);

void CinemaCamera::Describe(Type<CinemaCamera>& type) {
    // The control points are only stored; Simulate works from the fitted segments alone.
    type.Field("isLookAt", &CinemaCamera::isLookAt).Field("points", &CinemaCamera::points);
    type.Field("catmulls", &CinemaCamera::catmulls);
}

void CinemaCamera::Simulate() {
    if (catmulls.empty()) return;
    const int count = static_cast<int>(catmulls.size());
    const float rate = CalcCatmullRate(count);
    // The whole part picks the segment and the rest is the way through it: 2.25 is a quarter into
    // segment 2. At the very end of 4 segments the rate is 4, which the clamp turns into segment 3
    // with a rest of 1, its end point.
    const int segment = std::clamp(static_cast<int>(std::floor(rate)), 0, count - 1);
    const Vector3 place = catmulls[segment].Get(rate - static_cast<float>(segment));
    if (isLookAt)
        _maker->lookat = place;
    else
        Owner()->SetPosition(place);
}

void CinemaCarPath::Describe(Type<CinemaCarPath>& type) {
    type.Field("ignoreRoadHeight", &CinemaCarPath::ignoreRoadHeight).Field("points", &CinemaCarPath::points);
    type.Field("catmulls", &CinemaCarPath::catmulls).Field("track", &CinemaCarPath::track);
}

void CinemaPath::Describe(Type<CinemaPath>& type) {
    type.Field("worldSpace", &CinemaPath::worldSpace).Field("points", &CinemaPath::points);
    type.Field("catmulls", &CinemaPath::catmulls).Field("track", &CinemaPath::track);
}

// A path whose window opens later than 0 s hides its object as soon as it is created.
void CinemaPath::OnCreate() { Owner()->SetActive(globalStartTime == 0); }

void CinemaEvent::Describe(Type<CinemaEvent>& type) {
    type.Field("eventPathHierarchy", &CinemaEvent::eventPathHierarchy).Field("timeOffset", &CinemaEvent::timeOffset);
    type.Field("timeScale", &CinemaEvent::timeScale);
}

// Only the first root with the right name is searched; if the path is not found below it, the
// result is empty even if another such root follows.
Ref<TrackEvent> CinemaEvent::FindTrackEvent() const {
    for (const Ref<SceneObject> root : Scenes::ActiveRoots()) {
        if (root->Name() != EventsRoot) continue;
        const Ref<SceneObject> event = root->Find(eventPathHierarchy);
        return event ? event->GetComponent<TrackEvent>() : Ref<TrackEvent>();
    }
    return {};
}

void CinemaEvent::Simulate() {
    // A found event is kept; while there is none, the search is repeated on each call.
    if (!trkEvent) trkEvent = FindTrackEvent();
    if (!trkEvent) return;
    // A local time of 2 s with an offset of 1 and a scale of 0.5 previews 1.5 s. The clamped time
    // holds the first pose before the window and the last one after it.
    trkEvent->SetPreview((GetLocalElapsedClamped() + timeOffset) * timeScale);
    // A preview leaves the event's clips playing; only the timeline may move them on, or an offset event would run
    // ahead of the first pose before the start key.
    for (const TrackAni& part : trkEvent->animations)
        if (part.animation) part.animation->Stop();
}

void CinemaSkinned::Simulate() {
    const Ref<Animation> animation = GetComponent<Animation>();
    const AnimationClip* clip = animation ? animation->FindClip(ClipName) : nullptr;
    if (!clip) return;
    // The clip's own length replaces the stored one, so the window always ends with the clip.
    length = clip->Length();
    const float elapsed = GetLocalElapsed();
    // Also true before the window opens, when the elapsed time is negative: the object is already
    // visible then, held in its first pose by the max below.
    const bool playing = elapsed < length;
    if (Owner()->ActiveSelf() != playing) Owner()->SetActive(playing);
    if (!playing) return;
    if (!animation->IsPlaying()) {
        animation->PlayClip(ClipName);
        // The timeline alone sets the clip's time: run on by itself, it would leave the first pose before the start
        // key.
        animation->speed = 0;
    }
    animation->Sample(std::max(0.f, elapsed));
}

void CinemaVarious::Describe(Type<CinemaVarious>& type) {
    type.Field("various", &CinemaVarious::various).Field("start", &CinemaVarious::start);
    type.Field("end", &CinemaVarious::end);
}

// From 60 to 40 at a rate of 0.25 this gives 55. The blend itself has no clamp, so a custom curve
// that goes above 1 carries the value past `end`.
void CinemaVarious::Simulate() { Apply(start + (end - start) * CalcRateClamped()); }

// A property whose component is not on this object is skipped without a message, and None falls
// through to the default.
void CinemaVarious::Apply(float value) const {
    switch (various) {
        case Various::FOV:
            if (const Ref<Camera> camera = GetComponent<Camera>()) camera->fieldOfView = value;
            break;
        case Various::DRIFT_ANGLE:
            if (const Ref<CinemaCarSetup> car = GetComponent<CinemaCarSetup>()) car->driftAngle = value;
            break;
        case Various::FLARE_ALPHA:
            // A flare is only switched on or off, with no fading: at exactly 0.5 it is still
            // hidden.
            if (const Ref<LensFlare> flare = GetComponent<LensFlare>()) flare->SetEnabled(value > FlareShownAbove);
            break;
        case Various::STEERING:
            if (const Ref<CinemaCarSetup> car = GetComponent<CinemaCarSetup>()) car->steering = value;
            break;
        // The whole colour is written, so any tint the sprite had is replaced by white.
        case Various::SPRITE_ALPHA:
            // The canvas image is the engine's one drawer of sprites.
            if (const Ref<Image> sprite = GetComponent<Image>()) sprite->SetColor({1, 1, 1, value});
            break;
        case Various::DOF_DISTANCE:
            if (const Ref<DepthOfField> focus = GetComponent<DepthOfField>()) focus->focalDistance = value;
            break;
        default: break;
    }
}
