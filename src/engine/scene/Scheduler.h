#pragma once

// Internal to the scene layer.

#include "engine/scene/Component.h"

struct RoutineState {
    enum class Status { Running, Succeeded, Failed, Stopped };

    std::coroutine_handle<> frame;
    Component* owner = nullptr;
    std::string name;
    Status status = Status::Running;
    bool executing = false;
    bool threw = false;

    Wait wait;
    int64_t waitFrame = 0;
    double wakeTime = 0;
    std::shared_ptr<RoutineState> awaited;
    bool ownsAwaited = false;
    std::weak_ptr<RoutineState> caller;
};

/// Runs routines, in the order they were started, and tweens.
class Scheduler {
public:
    enum class Moment { FixedStep, Frame, EndOfFrame };

    static RoutineHandle Start(Component& owner, Routine routine, std::string_view name);
    /// Starts a routine as a part of the one that is executing.
    static std::shared_ptr<RoutineState> StartPart(Routine& routine);

    static void Stop(RoutineState& routine);
    static void StopNamed(Component& owner, std::string_view name);
    static void StopAll(Component& owner);

    static void ResumeDue(Moment moment);
    static void StepTweens();

private:
    static std::shared_ptr<RoutineState> Adopt(Component& owner, Routine& routine, std::string_view name);
    static void Resume(std::shared_ptr<RoutineState> routine);
    static void End(RoutineState& routine, RoutineState::Status status);
    static bool IsDue(RoutineState& routine, Moment moment);
};
