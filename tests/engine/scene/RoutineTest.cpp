/*
 * Steps frames by hand and checks when routines and tweens advance, finish, fail or are stopped.
 * The small coroutines below add to counters or lists that belong to the test, so those must
 * outlive each frame in which the routine can still run. A test starts them on a component, steps,
 * then compares the counts or asks the handle.
 */
#include "engine/scene/Probe.h"
#include "engine/scene/Tween.h"
#include "support/Allocations.h"

namespace {

// Adds one on starting and one after each wait, so a counter that begins at -1 holds the number of
// waits gone by.
Routine Count(int& counter, std::function<Wait()> wait = NextFrame) {
    for (;;) {
        ++counter;
        co_await wait();
    }
}

Routine DoThenCount(std::function<void()> action, int& counter) {
    co_await NextFrame();
    action();
    // Too long to be stored inside the string object, so a stopped coroutine has heap memory to
    // give back.
    const std::string onTheHeap(100, 'x');
    co_await Count(++counter);
}

Routine Finish(bool fails) {
    co_await NextFrame();
    if (fails) throw std::runtime_error("trouble");
}

Routine Sequence(std::vector<bool>& results) {
    results.push_back(co_await Finish(false));
    results.push_back(co_await Finish(true));
    co_await Until([] { return true; });
    results.push_back(true);
}

Routine FinishTwice() {
    co_await Finish(false);
    co_await Finish(false);
}

}  // namespace

using Routines = ProbeTest;

// A race starts and ends routines in frames that must not allocate.
TEST_F(Routines, ThoseStartedAfterOthersEndedTakeTheirRoom) {
    struct Host : Component {};  // a probe would write its journal
    const Ref<Host> host = Spawn("Host: {}")->AddComponent<Host>();
    std::array<RoutineHandle, 8> started;
    const auto startSome = [&] {
        for (size_t i = 0; i < started.size(); i += 2) {
            started[i] = host->Start(FinishTwice());
            started[i + 1] = host->Start(Finish(false), "named");
        }
    };
    const auto allSucceeded = [&] { return std::ranges::all_of(started, &RoutineHandle::Succeeded); };
    // FinishTwice needs two frames and Finish one, so three steps end them all. This first round
    // makes the room that the second must reuse.
    startSome();
    Step(3);
    ASSERT_TRUE(allSucceeded());
    const int64_t before = AllocationCount();
    startSome();
    Step(3);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_TRUE(allSucceeded());
}

TEST_F(Routines, DieWithTheirObjectsDeactivationButNotWithDisabling) {
    const auto probe = NewProbe("A");
    int steps = 0;
    probe->Start(Count(steps));
    EXPECT_EQ(steps, 1);
    probe->SetEnabled(false);
    Step();
    EXPECT_EQ(steps, 2);

    probe->Owner()->SetActive(false);
    // On an inactive object the body does not even run to its first wait, so steps stays at 2.
    EXPECT_FALSE(probe->Start(Count(steps)).IsRunning());
    probe->Owner()->SetActive(true);
    Step();
    EXPECT_EQ(steps, 2);
}

TEST_F(Routines, OneThatEndsItselfRunsOnToItsNextWait) {
    const std::function<void(Ref<Probe>)> endings[] = {
        [](Ref<Probe> probe) { probe->Stop("flow"); },
        [](Ref<Probe> probe) { probe->StopAllRoutines(); },
        [](Ref<Probe> probe) { DestroyImmediate(probe); },
        [](Ref<Probe> probe) { DestroyImmediate(probe->Owner()); },
    };
    for (const auto& end : endings) {
        const auto probe = NewProbe("A");
        int steps = 0;
        const auto handle = probe->Start(DoThenCount([&] { end(probe); }, steps), "flow");
        Step(3);
        // The one comes from ++counter after the action. Had the awaited Count started, it would
        // be 2.
        EXPECT_EQ(steps, 1);
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(Routines, PartsReportFailureCostNoFramesAndStopWithTheirCaller) {
    const auto probe = NewProbe("A");
    std::vector<bool> results;
    const auto sequence = probe->Start(Sequence(results));
    // Frame 1 ends the first part and starts the second; in frame 2 that one throws, and the Until
    // that already holds passes at once.
    Step(2);
    EXPECT_EQ(results, (std::vector{true, false, true}));
    EXPECT_TRUE(sequence.Succeeded());
    EXPECT_EQ(errors.Take("A (Probe) routine: trouble"), 1);

    int steps = 0;
    const auto caller = probe->Start(DoThenCount([] {}, steps));
    Step(2);
    caller.Stop();
    Step(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(Routines, WaitOnTheClockTheyName) {
    const auto probe = NewProbe("A");
    int scaled = -1, real = -1, fixed = -1, frameEnds = -1;
    Time::SetScale(0.5f);
    probe->Start(Count(scaled, [] { return Seconds(0.49f); }));
    probe->Start(Count(real, [] { return RealSeconds(0.49f); }));
    probe->Start(Count(fixed, FixedStep));
    probe->Start(Count(frameEnds, EndOfFrame));
    Step(123);
    // At half speed 2 waits of 0.49 seconds pass while real time fits 4; frame ends come once per
    // step.
    EXPECT_EQ((std::array{scaled, real, fixed, frameEnds}), (std::array{2, 4, 51, 123}));
}

TEST_F(Routines, TweensRunOnRealTimeAndCompleteOnlyWhenLeftAlone) {
    Time::SetScale(0);
    float once = -1, swinging = -1;
    int completions = 0;
    const auto complete = [&] { ++completions; };
    Tweens::Start({.delaySeconds = 0.5f,
                   .ease = Ease::easeInQuad,
                   .onUpdate = [&](float value) { once = value; },
                   .onComplete = complete});
    Tweens::Start(
        {.loop = TweenLoop::PingPong, .onUpdate = [&](float value) { swinging = value; }, .onComplete = complete});
    const TweenId cancelled = Tweens::Start({.onComplete = complete});

    StepSeconds(0.4f);
    EXPECT_EQ(once, -1);
    Tweens::Cancel(cancelled);
    StepSeconds(0.6f);
    // One second in, less the delay of 0.5, the tween is halfway, and 0.5 squared is 0.25. At 1.75
    // seconds it is over, while the swinging one is three quarters of the way back, at 0.25.
    EXPECT_NEAR(once, 0.25f, 1e-3f);
    StepSeconds(0.75f);
    EXPECT_EQ(once, 1);
    EXPECT_NEAR(swinging, 0.25f, 1e-3f);
    EXPECT_EQ(completions, 1);
}
