#pragma once

#include <string>

/// What the game may ask of the process that runs it.
class Application {
public:
    /// Both act when the current frame is over, after the quit hooks.
    static void Quit();
    static void Restart();
    static bool IsQuitting();
    static bool IsRestarting();
    /// Takes either wish back.
    static void KeepRunning();
    /// Quits, as a failure, for a fault the game cannot go on from. The message is for the player.
    static void Fail(std::string message);
    /// Empty unless the game failed.
    static const std::string& FailureMessage();

    /// Frames a second; 0 or less asks for nothing, which gives 60.
    static void SetTargetFrameRate(int rate);
    static int TargetFrameRate();

    /// Whether frames go on while the application is paused.
    static void SetRunInBackground(bool run);
    static bool RunsInBackground();

    /// A change calls every component's `OnAppPause` or `OnAppFocus`. Only minimising the window pauses. Losing the
    /// focus also lets go of every finger and key, whose release goes elsewhere.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static bool IsPaused();
    static bool IsFocused();

    /// Whether any `BusyScope` is alive.
    static bool IsBusy();
};

/// Held while the game waits for the outside world: a request, a download, a load on another thread. A stepped clock
/// runs at real speed meanwhile, so that no time-out passes in a blink. Any thread may hold one.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) : BusyScope() {}
    BusyScope& operator=(const BusyScope&) = default;
};
