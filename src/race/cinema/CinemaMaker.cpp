/*
 * Runs a timeline from a key press and poses the scene for it. OnBegin draws the pose at time zero
 * and sets `ready`; Tick then waits for the key, records the level time in `timeStart`, and
 * derives `elapsed` from it before each call of Simulate. The import commands fill the lists that
 * Simulate walks.
 */
#include "race/cinema/CinemaMaker.h"

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Light.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "race/cinema/CinemaAnimator.h"
#include "race/cinema/CinemaCarSetup.h"
#include "ui/tween/UITween.h"

namespace {

/// After the clips' own ticks, so that the pose drawn is the timeline's.
constexpr int OrderKey = 100;
constexpr int FramesPerSecond = 60;
constexpr float TweenDelaySeconds = 2;
const std::string LightRoot = "_Light";

}  // namespace

REGISTER_COMPONENT(CinemaMaker, Component);

void CinemaMaker::Describe(Type<CinemaMaker>& type) {
    type.Order(OrderKey);
    type.Field("elapsed", &CinemaMaker::elapsed).Field("length", &CinemaMaker::length);
    type.Field("offsetMusic", &CinemaMaker::offsetMusic).Field("animators", &CinemaMaker::animators);
    type.Field("cars", &CinemaMaker::cars).Field("activeTween", &CinemaMaker::activeTween);
    type.Field("cameraTransform", &CinemaMaker::cameraTransform).Field("lookat", &CinemaMaker::lookat);
    type.Field("upAngle", &CinemaMaker::upAngle).Field("ready", &CinemaMaker::ready);
    type.Field("timeStart", &CinemaMaker::timeStart);
    type.Operation("ImportAnimator", &CinemaMaker::ImportAnimator).Operation("ImportCar", &CinemaMaker::ImportCar);
}

void CinemaMaker::OnBegin() {
    Application::SetTargetFrameRate(FramesPerSecond);
    for (const Ref<SceneObject> root : Scenes::ActiveRoots())
        if (root->Name() == LightRoot)
            if (const Ref<Light> light = root->GetComponent<Light>()) light->shadowResolution = ShadowResolution::High;
    // The field can be stored with the scene, so it is put back to zero before the first pose.
    elapsed = 0;
    Simulate();
    ready = true;
}

void CinemaMaker::Tick() {
    if (!ready) return;
    // Zero doubles as the mark for "not started". A key at level time 12.5 gives an elapsed time
    // of 0 in that same tick, and 2.5 at level time 15.
    if (timeStart == 0) {
        if (!StartKeyPressed()) return;
        timeStart = Time::Level();
        if (activeTween) Start(ShowTweenLater());
    }
    elapsed = Time::Level() - timeStart;
    Simulate();
}

bool CinemaMaker::StartKeyPressed() const { return Input::KeyPressed(Key::Space) || Input::KeyPressed(Key::BackQuote); }

Routine CinemaMaker::ShowTweenLater() {
    co_await Seconds(TweenDelaySeconds);
    // The group may have gone during the wait, so the reference is tested again.
    if (activeTween) activeTween->SetEnabled(true);
}

void CinemaMaker::Simulate() {
    if (!animators) return;
    // An animator written without the maker whose clock it follows has no time to pose.
    for (const Ref<CinemaAnimator> animator : *animators)
        if (animator->_maker) animator->Simulate();
    // Cars follow the animators because they turn the values set for this frame into a pose; the
    // other way round they would lag behind.
    for (const Ref<CinemaCarSetup> car : cars) car->OnUpdate();
    if (cameraTransform) TurnCamera();
}

void CinemaMaker::TurnCamera() {
    const Quaternion look = Quaternion::LookRotation(lookat - cameraTransform->Position(), Vector3::Up);
    // The roll is the right-hand factor, so it goes round the line of sight and leaves the aim
    // unchanged.
    cameraTransform->SetLocalRotation(look * Quaternion::AngleAxis(upAngle, Vector3::Forward));
}

void CinemaMaker::ImportAnimator() {
    animators = Owner()->GetComponentsInChildren<CinemaAnimator>(/*includeInactive*/ true);
    // The latest end counts, not the sum: a clip from 4 lasting 3 and one from 5 lasting 1 give 7.
    length = 0;
    for (const Ref<CinemaAnimator> animator : *animators)
        length = std::max(length, animator->globalStartTime + animator->length);
}

void CinemaMaker::ImportCar() { cars = Owner()->GetComponentsInChildren<CinemaCarSetup>(/*includeInactive*/ true); }
