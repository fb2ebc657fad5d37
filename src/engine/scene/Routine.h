#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

class Component;
struct RoutineState;

/// Names a routine that was started. `co_await handle` waits for its end and gives false if it threw or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state(std::move(state)) {}

    bool IsRunning() const;
    bool Succeeded() const;
    void Stop() const;

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<>) const;
    bool await_resume() const { return Succeeded(); }

private:
    friend class Routine;
    std::shared_ptr<RoutineState> state;
};

/// A flow that spans frames, run by `Component::Start`. Take parameters by value, and never make a capturing lambda a
/// routine: both would dangle at the first wait.
///
/// `co_await Other()` runs another routine as a part of this one: it starts at once, stops with this one, and gives
/// false if it threw.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        /// Frames are kept for the next routine of their size: a race starts routines in frames that must not
        /// allocate.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (frame) frame.destroy();
    }

    bool await_ready() const { return false; }
    bool await_suspend(std::coroutine_handle<>);
    bool await_resume() const { return started.Succeeded(); }

private:
    friend class Scheduler;
    explicit Routine(std::coroutine_handle<> frame) : frame(frame) {}

    std::coroutine_handle<> frame;
    RoutineHandle started;
};

/// What a routine waits for. Made by the functions below.
struct [[nodiscard]] Wait {
    enum class Kind { Frame, EndOfFrame, FixedStep, Seconds, RealSeconds, Condition, Routine };

    Kind kind = Kind::Frame;
    float seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == Kind::Condition && condition(); }
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const {}
};

inline Wait NextFrame() { return {Wait::Kind::Frame}; }
/// After this frame has been drawn.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
inline Wait FixedStep() { return {Wait::Kind::FixedStep}; }
/// Scaled time; at least a frame.
inline Wait Seconds(float seconds) { return {Wait::Kind::Seconds, seconds}; }
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealSeconds, seconds}; }
/// Does not wait at all when the condition already holds.
inline Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }
