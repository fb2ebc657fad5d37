/*
 * Runs timed values and hands them to callbacks. Start appends an entry to one shared list, Cancel
 * only clears the entry's active flag, and World::Step calls StepTweens once a frame to advance
 * the active entries. Finished and cancelled entries are erased after that pass, so neither ending
 * nor cancelling shortens the list under a running callback.
 */
#include "engine/scene/Tween.h"

#include "engine/core/Guarded.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"

namespace {

struct RunningTween {
    TweenId id;
    Tween tween;
    double elapsedSeconds = 0;
    bool active = true;
};

/// By rising id. Held by pointer because a callback may start more.
auto& running = *new std::vector<std::unique_ptr<RunningTween>>;
uint64_t lastId = 0;

// lastId is not put back, so an id kept from before the reset can't match a tween started after
// it.
const OnWorldReset forget([] { running.clear(); });

// The binary search relies on ids rising as entries are appended; erasing keeps that order. Gives
// null for an id that has already ended.
RunningTween* Find(TweenId id) {
    const auto found = std::ranges::lower_bound(running, id, {}, [](const auto& entry) { return entry->id; });
    return found != running.end() && (*found)->id == id ? found->get() : nullptr;
}

// After 1.25 laps Repeat gives 0.25, PingPong 1 - |1.25 - 1| = 0.75 on its way back, and Once
// stays at 1. A tween without length is at its end from its first update.
float Progress(const Tween& tween, double seconds) {
    if (tween.seconds <= 0) return 1;
    const double laps = seconds / tween.seconds;
    switch (tween.loop) {
        case TweenLoop::Repeat: return static_cast<float>(std::fmod(laps, 1));
        case TweenLoop::PingPong: return static_cast<float>(1 - std::abs(std::fmod(laps, 2) - 1));
        default: return static_cast<float>(std::min(laps, 1.0));
    }
}

void Advance(RunningTween& entry) {
    const Tween& tween = entry.tween;
    entry.elapsedSeconds += Time::UnscaledDelta();
    if (entry.elapsedSeconds < tween.delaySeconds) return;

    const float progress = Progress(tween, entry.elapsedSeconds - tween.delaySeconds);
    const float value = tween.curve ? tween.curve->Evaluate(progress) : Eased(tween.ease, progress);
    bool updated = false;
    Guarded(nullptr, "tween", [&] {
        if (tween.onUpdate) tween.onUpdate(value);
        updated = true;
    });
    // An update that did not return normally ends the tween. The &= keeps a Cancel made inside the
    // callback, which plain assignment would undo.
    entry.active &= updated;

    if (!entry.active || tween.loop != TweenLoop::Once || progress < 1) return;
    entry.active = false;
    if (tween.onComplete) Guarded(nullptr, "tween's completion", tween.onComplete);
}

}  // namespace

TweenId Tweens::Start(Tween tween) {
    const auto id = static_cast<TweenId>(++lastId);
    running.push_back(std::make_unique<RunningTween>(RunningTween{id, std::move(tween)}));
    return id;
}

void Tweens::Cancel(TweenId id) {
    if (RunningTween* entry = Find(id)) entry->active = false;
}

void Scheduler::StepTweens() {
    // The count is taken beforehand, so tweens started by a callback wait for the next step. Their
    // push_back may move the pointers, but not the entry being advanced.
    for (size_t i = 0, count = running.size(); i < count; ++i)
        if (running[i]->active) Advance(*running[i]);
    std::erase_if(running, [](const auto& entry) { return !entry->active; });
}
