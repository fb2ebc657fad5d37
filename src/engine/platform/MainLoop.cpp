/*
 * Drives frames one after another until the application quits. A frame may first wait for its due
 * time, then lets the window take events, steps the world and presents the result. A sleeping
 * application still takes events, so it can be woken, but its world stands still.
 */
#include "engine/platform/MainLoop.h"

#include <thread>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/scene/World.h"

namespace {

constexpr int usualFrameRate = 60;

using Duration = std::chrono::duration<float>;

float FramePeriodSeconds() {
    const int rate = Application::TargetFrameRate();
    // A rate of zero or less falls back to 60, which also keeps the division sound.
    return 1.f / static_cast<float>(rate > 0 ? rate : usualFrameRate);
}

}  // namespace

void MainLoop::Run() {
    while (!Application::IsQuitting()) RunFrame();
}

void MainLoop::RunFrame() {
    const float period = FramePeriodSeconds();
    const bool asleep = Application::IsPaused() && !Application::RunsInBackground();
    // Sleeping waits even on the stepped clock; otherwise the loop would spin without doing
    // anything.
    if (clock == Clock::Real || asleep || Application::IsBusy()) WaitForFrame(period);
    if (window) window->PumpEvents();
    if (asleep) return;

    const Steady::time_point now = Steady::now();
    const Duration passed = now - std::exchange(lastFrame, now);
    World::Step(clock == Clock::Real ? passed.count() : period);
    if (window && !Application::IsPaused()) window->Present();
}

void MainLoop::WaitForFrame(float periodSeconds) {
    // Counting from the last due time keeps oversleeping from adding up; a late frame is not made up for.
    frameDue =
        std::max(frameDue + std::chrono::duration_cast<Steady::duration>(Duration(periodSeconds)), Steady::now());
    std::this_thread::sleep_until(frameDue);
}
