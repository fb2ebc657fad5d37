#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/math/Vector.h"
#include "playtest/Recall.h"
#include "playtest/Script.h"

class MainLoop;

/// Plays a script against the running game. A step is a plain function that runs as many frames as it needs, and
/// throws a `StepFailure` when the game disappoints it. See docs/scripted-play.md.
class Playtest {
public:
    /// How long a step waits for a page to slide in or a text to change, unless it is told otherwise.
    static constexpr float patienceSeconds = 5;

    enum class Outcome { Passed, Failed, Restarted };

    Playtest(MainLoop& loop, std::filesystem::path shotsFolder);

    /// Stops at the first failure, which it prints with its line and a picture.
    Outcome Run(const std::vector<Step>& steps, size_t firstStep = 0);
    /// Where the script goes on after a restart.
    size_t NextStep() const { return nextStep; }

    /// Fails when the game logs an error that was not expected, or ends.
    void Frame();
    /// Around the game's own work in each frame, for measuring it.
    static Event<>& BeforeFrame();
    static Event<>& AfterFrame();
    void Wait(float seconds);
    /// Runs frames until `attempt` no longer throws a `StepFailure`, and passes its last one on when time is up.
    void Retry(const std::function<void()>& attempt, float seconds = patienceSeconds);
    /// Presses and releases the primary finger, and lets the game answer.
    void Tap(Vector2 screenPoint);

    /// Scripts count in the display's pixels, from the bottom left, whatever resolution the game draws at.
    Vector2 ToScreen(Vector2 scriptPoint) const;
    Vector2 ToScript(Vector2 screenPoint) const;

    std::filesystem::path SaveShot(const std::string& name) const;
    /// Errors containing the text are accepted from now on; unless it is only allowed, one must come before the
    /// script ends. The same text again adds nothing: an error that has come already meets it.
    void ExpectError(std::string text, bool required = true);

    /// The profile of the stand-ins that the game talks to: its own, or the one that `--connect` names.
    std::filesystem::path serversProfile;
    /// What `remember` kept for the `$NAME` of later texts. A restart forgets it.
    Kept remembered;

    /// For a step that saw the game quit or restart, as it should: the script ends, or goes on in the new process.
    void AcceptEnd() { endAccepted = true; }
    /// For a step that the restart cut short: the new process begins with it again.
    void RepeatInNextProcess() {
        AcceptEnd();
        --nextStep;
    }

private:
    struct ExpectedError {
        std::string text;
        bool required = true;
        bool seen = false;
    };

    void RunStep(const Step& step);
    void Hear(LogLevel level, std::string_view text);
    void CheckErrors();
    void CheckExpectedErrorsCame();
    void Report(const Step& step, std::string_view reason) const;

    MainLoop& loop;
    std::filesystem::path shotsFolder;
    Vector2 displaySize;
    size_t nextStep = 0;
    bool endAccepted = false;

    std::mutex errorsMutex;
    std::vector<ExpectedError> expectedErrors;
    std::optional<std::string> unexpectedError;
    Log::Tap tap;
};

/// Adds a verb to the scripts: `const StepKind wait("wait SECONDS", 1, 1, Wait);` at file scope.
struct StepKind {
    static constexpr size_t anyNumber = -1;
    using Action = void (*)(Playtest&, const Step&);

    /// The usage starts with the verb. The counts are those of the words after it.
    StepKind(std::string_view usage, size_t fewestWords, size_t mostWords, Action action);

    std::string_view usage;
    size_t fewestWords, mostWords;
    Action action;
};
