#pragma once

#include <chrono>

class Window;

/// Runs frames at the application's target rate, and shows them in the window if there is one.
class MainLoop {
public:
    enum class Clock {
        Real,     ///< A frame lasts as long as it took.
        Stepped,  ///< Every frame lasts one period, and none is waited for unless the application is busy.
    };

    MainLoop(Window* window, Clock clock) : window(window), clock(clock) {}

    void RunFrame();
    /// Until the application quits.
    void Run();

private:
    using Steady = std::chrono::steady_clock;

    void WaitForFrame(float periodSeconds);

    Window* window;
    Clock clock;
    Steady::time_point frameDue = Steady::now();
    Steady::time_point lastFrame = Steady::now();
};
