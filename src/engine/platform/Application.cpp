/*
 * Records what the game asks of its process, and tells the world when pause or focus changes. Quit
 * and Restart only set a flag, which has to be polled through IsQuitting and IsRestarting. That
 * flag and the count of busy scopes are atomic because they are touched from outside the game's
 * own thread; the remaining state has no lock.
 */
#include "engine/platform/Application.h"

#include <atomic>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/scene/World.h"

namespace {

enum class Wish { Run, Quit, Restart };

struct ApplicationState {
    int targetFrameRate = 0;
    bool runsInBackground = false;
    bool paused = false;
    bool focused = true;
    std::string failure;
} application;

std::atomic<Wish> wish = Wish::Run;  // also written by signal handlers
std::atomic<int> busyScopes = 0;

// busyScopes is not reset here: scopes still alive will count themselves out, and from zero that
// would go negative.
const OnWorldReset forget([] {
    application = {};
    wish = Wish::Run;
});

}  // namespace

void Application::Quit() { wish = Wish::Quit; }
void Application::Restart() { wish = Wish::Restart; }
void Application::KeepRunning() { wish = Wish::Run; }

void Application::Fail(std::string message) {
    if (!application.failure.empty()) return;  // the first fault is the one to tell
    Log::Error("The game ends: {}", message);
    application.failure = std::move(message);
    wish = Wish::Quit;
}

const std::string& Application::FailureMessage() { return application.failure; }
// True for a restart as well, since that also has to end the current run.
bool Application::IsQuitting() { return wish != Wish::Run; }
bool Application::IsRestarting() { return wish == Wish::Restart; }

void Application::SetTargetFrameRate(int rate) { application.targetFrameRate = rate; }
int Application::TargetFrameRate() { return application.targetFrameRate; }

void Application::SetRunInBackground(bool run) { application.runsInBackground = run; }
bool Application::RunsInBackground() { return application.runsInBackground; }

void Application::SetPaused(bool paused) {
    // The new value is stored before the call, so a handler that asks IsPaused already gets it.
    // Setting the same value again calls nothing.
    if (std::exchange(application.paused, paused) != paused) World::SendPause(paused);
}

void Application::SetFocused(bool focused) {
    // This only leaves a request; fingers and keys let go in the next Input::BeginFrame.
    if (!focused) Input::SendCancel();
    if (std::exchange(application.focused, focused) != focused) World::SendFocus(focused);
}

bool Application::IsPaused() { return application.paused; }
bool Application::IsFocused() { return application.focused; }
bool Application::IsBusy() { return busyScopes > 0; }

BusyScope::BusyScope() { ++busyScopes; }
BusyScope::~BusyScope() { --busyScopes; }
