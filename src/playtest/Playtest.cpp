/*
 * Plays a script's steps against the running game and reports the first failure. StepKind objects
 * enter their verbs in one shared table; Run looks up all the steps there before playing any, then
 * calls their actions in turn. An action advances the game through Frame, directly or by way of
 * Wait, Retry or Tap. Meanwhile the log tap hands lines to Hear, which notes an unexpected error
 * for CheckErrors to throw later. Retry swallows a StepFailure until time is up, but a GameFailure
 * ends the script.
 */
#include "playtest/Playtest.h"

#include <algorithm>
#include <map>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"

namespace {

constexpr int framesAfterPress = 2;
constexpr int framesAfterRelease = 2;

// A local static, because StepKind objects in several files register while globals are being
// built, in no fixed order between files.
std::map<std::string_view, const StepKind*>& Kinds() {
    static std::map<std::string_view, const StepKind*> kinds;
    return kinds;
}

const StepKind& KindOf(const Step& step) {
    const auto found = Kinds().find(step.verb);
    if (found == Kinds().end()) {
        std::string usages;
        for (const auto& [verb, kind] : Kinds()) usages += fmt::format("\n    {}", kind->usage);
        throw StepFailure("there is no such step; these are:" + usages);
    }
    const StepKind& kind = *found->second;
    if (step.words.size() < kind.fewestWords || step.words.size() > kind.mostWords)
        throw StepFailure(fmt::format("this step is written: {}", kind.usage));
    return kind;
}

/// Not a `StepFailure`, so that no step tries again after it.
class GameFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

StepKind::StepKind(std::string_view usage, size_t fewestWords, size_t mostWords, Action action)
    : usage(usage), fewestWords(fewestWords), mostWords(mostWords), action(action) {
    // The key is a view into the usage, so that text must outlive the table, as a literal does.
    // "wait SECONDS" gives "wait"; without a space the whole usage is the verb.
    Kinds().emplace(usage.substr(0, usage.find(' ')), this);
}

// The tap is the last member, so the mutex and lists that Hear uses exist before a line can
// arrive.
Playtest::Playtest(MainLoop& loop, std::filesystem::path shotsFolder)
    : loop(loop),
      shotsFolder(std::move(shotsFolder)),
      displaySize(Screen::Size()),
      tap([this](LogLevel level, std::string_view text) { Hear(level, text); }) {}

Playtest::Outcome Playtest::Run(const std::vector<Step>& steps, size_t firstStep) {
    const Step* current = nullptr;
    try {
        // A slip in the last line should not have to wait for minutes of play.
        for (const Step& step : steps) KindOf(*(current = &step));
        // The index moves on before the step runs: during step 4 it is 5, and RepeatInNextProcess
        // takes it back to 4.
        for (nextStep = firstStep; nextStep < steps.size() && !endAccepted;) RunStep(*(current = &steps[nextStep++]));
        if (Application::IsQuitting() && !endAccepted) throw StepFailure("the game has ended");
        CheckExpectedErrorsCame();
        if (Application::IsRestarting()) return Outcome::Restarted;
        if (nextStep < steps.size()) throw StepFailure("the game has ended, but the script goes on");
        return Outcome::Passed;
    } catch (const std::exception& failure) {
        Report(*current, failure.what());
        return Outcome::Failed;
    }
}

void Playtest::RunStep(const Step& step) {
    Log::Info("> {}", step.Line());
    KindOf(step).action(*this, step);
    CheckErrors();
}

void Playtest::Report(const Step& step, std::string_view reason) const {
    fmt::print(stderr, "FAILED {}: {}\n  {}\n", step.place, step.Line(), reason);
    // Run calls this from its catch block, so a failed capture must not throw on past it.
    try {
        fmt::print(stderr, "  picture: {}\n", SaveShot("failure").string());
    } catch (const std::exception& error) {
        fmt::print(stderr, "  no picture: {}\n", error.what());
    }
}

void Playtest::Frame() {
    // Asked before the frame, so that the step after the one that ended the game can still expect it.
    if (Application::IsQuitting()) throw GameFailure("the game has ended");
    BeforeFrame().Raise();
    loop.RunFrame();
    AfterFrame().Raise();
    CheckErrors();
}

Event<>& Playtest::BeforeFrame() {
    static Event<> event;
    return event;
}

Event<>& Playtest::AfterFrame() {
    static Event<> event;
    return event;
}

void Playtest::Wait(float seconds) {
    for (const double end = Time::RealExact() + seconds; Time::RealExact() < end;) Frame();
}

// The clock is read after an attempt has failed, so even zero seconds gives one try. Other
// exceptions leave at once.
void Playtest::Retry(const std::function<void()>& attempt, float seconds) {
    for (const double end = Time::RealExact() + seconds;; Frame()) {
        try {
            return attempt();
        } catch (const StepFailure&) {
            if (Time::RealExact() >= end) throw;
        }
    }
}

// Frames pass between press and release so that the game can see the finger down. Frame throws
// once the game is quitting, hence the check in the second loop: a tap may end the game.
void Playtest::Tap(Vector2 screenPoint) {
    Input::SendTouchDown(0, screenPoint);
    for (int i = 0; i < framesAfterPress; ++i) Frame();
    Input::SendTouchUp(0, screenPoint);
    for (int i = 0; i < framesAfterRelease && !Application::IsQuitting(); ++i) Frame();
}

// Both axes scale by the heights. With a display 1080 high and the game drawing at 720, script
// point (300, 900) becomes (200, 600).
Vector2 Playtest::ToScreen(Vector2 scriptPoint) const { return scriptPoint * (Screen::Size().y / displaySize.y); }
Vector2 Playtest::ToScript(Vector2 screenPoint) const { return screenPoint * (displaySize.y / Screen::Size().y); }

std::filesystem::path Playtest::SaveShot(const std::string& name) const {
    const std::filesystem::path file = shotsFolder / (name + ".png");
    Graphics::Capture().SavePng(file.string());
    return file;
}

void Playtest::ExpectError(std::string text, bool required) {
    const std::lock_guard lock(errorsMutex);
    // A repeated text can turn an allowed error into a required one, never the reverse, and what
    // was seen stays seen.
    const auto same = std::ranges::find(expectedErrors, text, &ExpectedError::text);
    if (same == expectedErrors.end())
        expectedErrors.push_back({std::move(text), required});
    else
        same->required |= required;
}

void Playtest::Hear(LogLevel level, std::string_view text) {
    if (level != LogLevel::Error) return;
    const std::lock_guard lock(errorsMutex);
    bool expected = false;
    // No early exit: one line can meet several expectations, and each must be marked as seen.
    for (ExpectedError& error : expectedErrors)
        if (text.find(error.text) != std::string_view::npos) expected = error.seen = true;
    if (!expected && !unexpectedError) unexpectedError = text;
}

void Playtest::CheckErrors() {
    const std::lock_guard lock(errorsMutex);
    if (unexpectedError) throw GameFailure("the game logged an error: " + *unexpectedError);
}

void Playtest::CheckExpectedErrorsCame() {
    const std::lock_guard lock(errorsMutex);
    for (const ExpectedError& error : expectedErrors)
        if (error.required && !error.seen)
            throw StepFailure(fmt::format("no error with \"{}\" was logged", error.text));
}
