/*
 * Runs coroutines on behalf of components and resumes each one when its wait falls due. `Start`
 * takes over the frame, lists the routine in `routines` and runs it at once to its first wait;
 * what it awaits is noted in `executing`, the routine whose code is running. `ResumeDue` goes
 * through the list for one `Moment`, asks `IsDue` and calls `Resume`. An ended routine loses its
 * frame but stays listed until the end of a `ResumeDue` pass, so indexes hold while routines start
 * and stop one another. Frames and states live in recycled blocks.
 */
#include "engine/scene/Scheduler.h"

#include <array>
#include <new>

#include "engine/scene/World.h"

namespace {

using Status = RoutineState::Status;

/// Blocks handed back are kept, by size, for the next one asked for: a race starts and ends routines in its frames,
/// and routines' frames and states come in a few sizes. Of the main thread, as routines are, and never freed: frames
/// are handed back until the very end.
class BlockPool {
public:
    // A new block gets the full size of its slot, not the size asked for, since it will later
    // serve any size of that slot.
    void* Take(size_t size) {
        if (!Kept(size)) return ::operator new(size);
        FreeBlock*& head = heads[Slot(size)];
        if (!head) return ::operator new(Rounded(size));
        return std::exchange(head, head->next);
    }

    // `size` must fall in the slot that `Take` used, or the block would later be handed out for
    // more than it holds. The link to the next free block is written into the block itself.
    void Give(void* memory, size_t size) noexcept {
        if (!Kept(size)) return ::operator delete(memory);
        FreeBlock*& head = heads[Slot(size)];
        head = new (memory) FreeBlock{head};
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr size_t granule = 64;
    static constexpr size_t largestKept = 4096;

    // The sanitizers see a block that is used after it was handed back only while it goes back to the heap.
#ifdef VAULT_SANITIZED
    static bool Kept(size_t) { return false; }
#else
    static bool Kept(size_t size) { return size <= largestKept; }
#endif
    // Sizes 1 to 64 share slot 0, 65 to 128 slot 1, and 4096 falls in slot 63, the last of
    // `heads`. So 100 bytes come from slot 1, in a block of 128. A size of 0 is not allowed: the
    // subtraction would wrap.
    static size_t Slot(size_t size) { return (size + granule - 1) / granule - 1; }
    static size_t Rounded(size_t size) { return (Slot(size) + 1) * granule; }

    std::array<FreeBlock*, largestKept / granule> heads{};
};

BlockPool& Blocks() {
    static auto& pool = *new BlockPool;
    return pool;
}

template <class T>
struct PooledAllocator {
    using value_type = T;
    PooledAllocator() = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U>&) {}  // NOLINT: rebound as allocators are
    T* allocate(size_t count) { return static_cast<T*>(Blocks().Take(count * sizeof(T))); }
    void deallocate(T* memory, size_t count) noexcept { Blocks().Give(memory, count * sizeof(T)); }
    template <class U>
    bool operator==(const PooledAllocator<U>&) const {
        // All instances draw on the one pool, so memory taken through one may be given back
        // through another.
        return true;
    }
};

/// Room for the routines that a race runs at once, so that starting one does not move them all.
constexpr size_t routinesKept = 512;

auto& routines = *[] {
    auto* all = new std::vector<std::shared_ptr<RoutineState>>;
    all->reserve(routinesKept);
    return all;
}();
// Empty while no routine runs. Nested calls of `Resume` save and restore it, so once a part
// returns it is the caller again.
std::shared_ptr<RoutineState> executing;

const OnWorldReset forget([] { routines.clear(); });

// Works only inside a handler: the bare `throw` raises the exception being handled once more, to
// get at its message.
void LogFailure(const RoutineState& routine) {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("{} routine{}{}: {}", routine.owner->Where(), routine.name.empty() ? "" : " ", routine.name,
                   error.what());
    }
}

// May run twice for one routine: the handle is emptied before the frame is destroyed, so a second
// call, even from a destructor in that frame, finds nothing to destroy.
void Release(RoutineState& routine) {
    routine.wait = {};
    routine.awaited.reset();
    if (const auto frame = std::exchange(routine.frame, {})) frame.destroy();
}

// `owned` marks a part, which is stopped along with the routine that awaits it. One awaited
// through a handle runs on.
void Await(std::shared_ptr<RoutineState> other, bool owned) {
    executing->wait = {Wait::Kind::Routine};
    executing->awaited = std::move(other);
    executing->ownsAwaited = owned;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Blocks().Take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Blocks().Give(frame, size); }

bool RoutineHandle::IsRunning() const { return state && state->status == Status::Running; }
bool RoutineHandle::Succeeded() const { return state && state->status == Status::Succeeded; }
void RoutineHandle::await_suspend(std::coroutine_handle<>) const { Await(state, false); }

void RoutineHandle::Stop() const {
    // The copy keeps the state alive while the frame is destroyed, as that frame may hold this
    // very handle.
    if (const auto held = state) Scheduler::Stop(*held);
}

void Routine::promise_type::unhandled_exception() {
    // Read by `Resume` once the frame is done, to end the routine as failed rather than succeeded.
    executing->threw = true;
    LogFailure(*executing);
}

// True suspends. A routine that was stopped starts no further part and suspends, so that `Resume`
// can release it. If the part ends without waiting, the caller goes on within this call, unless it
// was stopped meanwhile.
bool Routine::await_suspend(std::coroutine_handle<>) {
    if (executing->status != Status::Running) return true;
    started = RoutineHandle(Scheduler::StartPart(*this));
    return started.IsRunning() || executing->status != Status::Running;
}

void Wait::await_suspend(std::coroutine_handle<>) {
    executing->waitFrame = Time::Frame();
    executing->wakeTime = (kind == Kind::RealSeconds ? Time::RealExact() : Time::ScaledExact()) + seconds;
    executing->wait = std::move(*this);
}

std::shared_ptr<RoutineState> Scheduler::Adopt(Component& owner, Routine& routine, std::string_view name) {
    auto state = std::allocate_shared<RoutineState>(PooledAllocator<RoutineState>());
    state->frame = std::exchange(routine.frame, {});
    state->owner = &owner;
    state->name = name;
    ++owner.runningRoutines;
    routines.push_back(state);
    return state;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine, std::string_view name) {
    const auto state = Adopt(owner, routine, name);
    Resume(state);
    return RoutineHandle(state);
}

std::shared_ptr<RoutineState> Scheduler::StartPart(Routine& routine) {
    const auto part = Adopt(*executing->owner, routine, {});
    // A weak link, as the caller holds the part through `awaited`: two strong ones would keep both
    // alive.
    part->caller = executing;
    // Noted before the part runs, so that stopping the caller from inside the part stops the part
    // as well.
    Await(part, true);
    Resume(part);
    return part;
}

// Runs a routine to its next wait or its end. A caller that is itself still executing is not
// resumed here: its part ended before any wait, and `Routine::await_suspend` lets it go on.
void Scheduler::Resume(std::shared_ptr<RoutineState> routine) {
    auto outer = std::exchange(executing, routine);
    routine->executing = true;
    routine->awaited.reset();
    routine->frame.resume();
    routine->executing = false;
    executing = std::move(outer);

    // It was stopped while it ran. `End` left the frame alone then, so it is released now.
    if (routine->status != Status::Running) return Release(*routine);
    if (!routine->frame.done()) return;
    End(*routine, routine->threw ? Status::Failed : Status::Succeeded);
    // The caller goes on at once, so that splitting a routine into parts costs no frames.
    if (auto caller = routine->caller.lock(); caller && caller->status == Status::Running && !caller->executing)
        Resume(std::move(caller));
}

// Only for a running routine, as it lowers the owner's count. The status comes first, so that
// whatever the steps below set off finds the routine ended already.
void Scheduler::End(RoutineState& routine, Status status) {
    routine.status = status;
    --routine.owner->runningRoutines;
    if (const auto part = routine.awaited; part && routine.ownsAwaited) Stop(*part);
    // One that is on the call stack runs on to its next wait, and is released there.
    if (!routine.executing) Release(routine);
}

void Scheduler::Stop(RoutineState& routine) {
    if (routine.status == Status::Running) End(routine, Status::Stopped);
}

void Scheduler::StopNamed(Component& owner, std::string_view name) {
    // Parts have an empty name too, and end with their caller instead.
    if (name.empty()) return;
    for (size_t i = 0; i < routines.size() && owner.runningRoutines > 0; ++i)
        if (routines[i]->owner == &owner && routines[i]->name == name) Stop(*routines[i]);
}

void Scheduler::StopAll(Component& owner) {
    for (size_t i = 0; i < routines.size() && owner.runningRoutines > 0; ++i)
        if (routines[i]->owner == &owner) Stop(*routines[i]);
}

bool Scheduler::IsDue(RoutineState& routine, Moment moment) {
    using Kind = Wait::Kind;
    const Kind kind = routine.wait.kind;
    if (moment == Moment::FixedStep) return kind == Kind::FixedStep;
    if (moment == Moment::EndOfFrame) return kind == Kind::EndOfFrame;
    if (kind == Kind::Routine) return routine.awaited->status != Status::Running;
    // These waits never end in the frame they began in: 0 seconds, or a condition that already
    // holds, still lasts until a later frame.
    if (routine.waitFrame == Time::Frame()) return false;
    switch (kind) {
        case Kind::Frame: return true;
        case Kind::Seconds: return Time::ScaledExact() >= routine.wakeTime;
        case Kind::RealSeconds: return Time::RealExact() >= routine.wakeTime;
        case Kind::Condition: return routine.wait.condition();
        default: return false;
    }
}

void Scheduler::ResumeDue(Moment moment) {
    // The count is taken first: a routine started during this pass has already run to its first
    // wait, and has its turn in the next pass.
    for (size_t i = 0, count = routines.size(); i < count; ++i) {
        RoutineState& routine = *routines[i];
        if (routine.status != Status::Running) continue;

        bool isDue = false;
        routine.executing = true;  // a condition may stop its own routine
        try {
            isDue = IsDue(routine, moment);
        } catch (const std::exception&) {
            LogFailure(routine);
            // If this is a part, its caller is not resumed from here; `IsDue` finds the part ended
            // in a later `Frame` pass.
            if (routine.status == Status::Running) End(routine, Status::Failed);
        }
        routine.executing = false;

        // `End` left the release to this place because `executing` was set. Any earlier, it would
        // have destroyed the condition during its own call.
        if (routine.status != Status::Running) {
            Release(routine);
        } else if (isDue) {
            Resume(routines[i]);
        }
    }
    std::erase_if(routines, [](const auto& routine) { return routine->status != Status::Running; });
}
