/*
 * Runs the game one frame at a time in a fixed order of engine systems, fixed steps, ticks,
 * routines and tweens. FrameSystem objects enter themselves in a list sorted by order, from which
 * each phase picks its own; OnWorldReset objects add the callbacks that Reset runs. Time left over
 * from the fixed steps is carried from frame to frame in fixedBacklogSeconds.
 */
#include "engine/scene/World.h"

#include "engine/core/Guarded.h"
#include "engine/core/Random.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Scheduler.h"

namespace {

// Both lists are filled during static initialisation, so they are made on first use.
std::vector<const FrameSystem*>& Systems() {
    // Never destroyed, so a FrameSystem that ends at program exit can still erase itself from the
    // list.
    static auto& systems = *new std::vector<const FrameSystem*>;
    return systems;
}

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

double fixedBacklogSeconds = 0;

}  // namespace

void World::Step(float realSeconds) {
    Time::Advance(realSeconds);
    Scenes::AdvanceLoads();
    RunSystems(FramePhase::Input);
    Lifecycle::RunBegins();
    RunFixedSteps();
    Lifecycle::RunTicks(TickKind::Normal);
    Scheduler::ResumeDue(Scheduler::Moment::Frame);
    Scheduler::StepTweens();
    RunSystems(FramePhase::Animate);
    // Called again so that begins which fell due during the ticks, routines and tweens above come
    // before the late ticks.
    Lifecycle::RunBegins();
    Lifecycle::RunTicks(TickKind::Late);
    RunSystems(FramePhase::Layout);
    RunSystems(FramePhase::Draw);
    Scheduler::ResumeDue(Scheduler::Moment::EndOfFrame);
    Lifecycle::FinishFrame();
}

void World::RunSystems(FramePhase phase) {
    // Goes by index and reads the size anew each time, so that no iterator is held while a step
    // may change the list.
    for (size_t i = 0; i < Systems().size(); ++i)
        if (Systems()[i]->phase == phase) Guarded(nullptr, "frame system", Systems()[i]->step);
}

void World::RunFixedSteps() {
    const float frameSeconds = std::exchange(Time::now.delta, Time::FixedStepSeconds);
    for (fixedBacklogSeconds += frameSeconds; fixedBacklogSeconds >= Time::FixedStepSeconds;
         fixedBacklogSeconds -= Time::FixedStepSeconds) {
        Lifecycle::RunTicks(TickKind::Fixed);
        Scheduler::ResumeDue(Scheduler::Moment::FixedStep);
    }
    Time::now.delta = frameSeconds;
}

void World::Reset() {
    Lifecycle::Reset();
    for (const auto reset : Resets()) reset();
    Time::Reset();
    Random::Seed(0);
    // Otherwise the first frame after a reset could run fixed steps owed to the old world.
    fixedBacklogSeconds = 0;
}

void World::Send(std::string_view hookName, const std::function<void(Component&)>& hook) {
    // The list is gathered before the first hook runs, and a hook may destroy other components, so
    // each is tested again when its turn comes. Components on inactive objects are not reached.
    for (const Ref<Component> component : FindAll<Component>())
        if (component && component->created) Guarded(component.Get(), hookName, [&] { hook(*component); });
}

void World::SendPause(bool paused) {
    Send("OnAppPause", [paused](Component& component) { component.OnAppPause(paused); });
}

void World::SendFocus(bool focused) {
    Send("OnAppFocus", [focused](Component& component) { component.OnAppFocus(focused); });
}

void World::SendQuit() {
    Send("OnAppQuit", [](Component& component) { component.OnAppQuit(); });
}

std::vector<Ref<SceneObject>> World::Roots() {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& scene : SceneSet::Get().loaded)
        for (const auto& root : scene->roots) roots.push_back(root.get());
    for (const auto& root : SceneSet::Get().kept.roots) roots.push_back(root.get());
    return roots;
}

FrameSystem::FrameSystem(FramePhase phase, int order, std::function<void()> step)
    : phase(phase), order(order), step(std::move(step)) {
    // Sorted by order across all phases together; RunSystems filters by phase without disturbing
    // that order.
    Systems().insert(std::ranges::upper_bound(Systems(), order, {}, &FrameSystem::order), this);
}

FrameSystem::~FrameSystem() { std::erase(Systems(), this); }

OnWorldReset::OnWorldReset(void (*reset)()) { Resets().push_back(reset); }
