// The steps that wait and look.

#include <functional>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "lists/UIEnabler.h"
#include "playtest/Inspection.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"

namespace {

// For the waiting steps whose script gives no time of its own.
constexpr float usualWaitSeconds = 30;
constexpr int dumpIndent = 2;

void WaitFor(Playtest& play, const Step& step) {
    // RequireByPath() throws while the object is missing, and Retry() calls again until nothing is
    // thrown or the time is up.
    play.Retry([&] { RequireByPath(step.Word(0)); }, step.NumberOr(1, usualWaitSeconds));
}

void WaitGone(Playtest& play, const Step& step) {
    const auto requireGone = [&] {
        // The path is looked up anew on each try, so another object that has taken the same path
        // still counts as there.
        if (const Ref<SceneObject> found = FindByPath(step.Word(0)))
            throw StepFailure(found->Path() + " is still there");
    };
    play.Retry(requireGone, step.NumberOr(1, usualWaitSeconds));
}

/// Calls `fits` with each text that the object, or one below it, shows, until one fits.
void FindText(const Step& step, const std::function<bool(const std::string&)>& fits) {
    // Gathers the texts that did not fit, so that the failure can say what was shown instead.
    std::string shown;
    for (const Ref<SceneObject> object : ActiveObjects({RequireByPath(step.Word(0))})) {
        const std::optional<std::string> text = ShownText(object);
        if (text && fits(*text)) return;
        if (text) shown += fmt::format(" \"{}\"", *text);
    }
    throw StepFailure(shown.empty() ? "it shows no text" : "it shows" + shown);
}

void ExpectText(Playtest& play, const Step& step) {
    // Remembered names are filled in once, ahead of the tries, as none of them changes while this
    // step waits.
    const std::string pattern = Recall(step.TextFrom(1), play.remembered);
    play.Retry([&] { FindText(step, [&](const std::string& text) { return MatchesPattern(text, pattern); }); });
}

/// `remember PATH PATTERN`: keeps each `$NAME` of the pattern from the text shown, for later steps.
void Remember(Playtest& play, const Step& step) {
    const std::string& pattern = step.TextFrom(1);
    // Checked outside Retry(), since waiting cannot mend a mistake in the script.
    if (pattern.find('$') == std::string::npos) throw StepFailure("the pattern names nothing to remember: $NAME");
    play.Retry([&] {
        FindText(step, [&](const std::string& text) {
            std::optional<Kept> kept = Capture(text, pattern);
            // A text that does not fit sends FindText() on to the next one.
            if (!kept) return false;
            // A name that was remembered before takes the new value.
            for (auto& [name, value] : *kept) play.remembered[name] = std::move(value);
            return true;
        });
    });
}

// Stars, marks and states that a screen tells by colour alone.
void ExpectColor(Playtest& play, const Step& step) {
    // Hex digits come bare, since "#" starts a comment in a script.
    std::optional<Color> wanted = Color::Parse(step.Word(1));
    // The word is tried as it stands and then as bare hex digits, so ff8000 is read as #ff8000.
    if (!wanted) wanted = Color::Parse("#" + step.Word(1));
    if (!wanted) throw StepFailure(fmt::format("{} is no colour", step.Word(1)));
    play.Retry([&] {
        const Ref<SceneObject> object = RequireByPath(step.Word(0));
        const Ref<Graphic> graphic = object->GetComponent<Graphic>();
        if (!graphic) throw StepFailure(object->Path() + " draws nothing");
        const Color shown = graphic->GetColor();
        // Allows one step of an 8-bit channel, about 0.0039, for rounding. A shown 0.5 matches
        // 128/255, which is 0.002 away, but not 130/255, which is 0.01 away. Alpha has to match as
        // well as the three colours.
        const auto near = [](float a, float b) { return std::abs(a - b) <= 1 / 255.f; };
        if (!near(shown.r, wanted->r) || !near(shown.g, wanted->g) || !near(shown.b, wanted->b) ||
            !near(shown.a, wanted->a))
            throw StepFailure(fmt::format("it is #{}", shown.ToHex()));
    });
}

/// `expect-grey PATH yes|no`: an enabler greys the object, or none does. A grey button may still answer a tap.
void ExpectGrey(Playtest& play, const Step& step) {
    const std::string& answer = step.Word(1);
    if (answer != "yes" && answer != "no") throw StepFailure("it is grey or not: yes or no");
    play.Retry([&] {
        // Only an enabler on the object itself counts, not one on its parent or children.
        const bool grey = static_cast<bool>(RequireByPath(step.Word(0))->GetComponent<UIEnabler>());
        if (grey != (answer == "yes")) throw StepFailure(grey ? "it is grey" : "it is not grey");
    });
}

/// `expect-picture PATH NAME`: the object, or one below it, shows the picture of that name; `*` stands for anything.
void ExpectPicture(Playtest& play, const Step& step) {
    play.Retry([&] {
        std::string shown;
        for (const Ref<SceneObject> object : ActiveObjects({RequireByPath(step.Word(0))})) {
            const Ref<RawImage> image = object->GetComponent<RawImage>();
            // An image without a texture shows no picture and has no name to compare.
            if (!image || !image->GetTexture()) continue;
            if (MatchesPattern(image->GetTexture()->name, step.Word(1))) return;
            shown += " " + image->GetTexture()->name;
        }
        throw StepFailure(shown.empty() ? "it shows no picture" : "it shows" + shown);
    });
}

void ExpectEnd(Playtest& play, const Step& step, bool restart) {
    const auto requireEnd = [restart] {
        // Both must hold: a restart also counts as quitting, so without the second test
        // expect-quit would accept a game that restarts.
        if (!Application::IsQuitting() || Application::IsRestarting() != restart)
            throw StepFailure(restart ? "the game does not restart" : "the game does not quit");
    };
    play.Retry(requireEnd, step.NumberOr(0, Playtest::patienceSeconds));
    // Reached only when the end came in the wanted way, since Retry() throws otherwise.
    play.AcceptEnd();
}

/// Only the branches that lead to a text or a control.
std::string Outline(const Playtest& play, Ref<SceneObject> object, int depth) {
    // An inactive object hides everything below it, so the whole branch is left out.
    if (!object->ActiveSelf()) return {};
    std::string notes, below;
    if (const std::optional<std::string> text = ShownText(object)) notes += fmt::format(" \"{}\"", *text);
    if (const std::optional<Vector2> point = PointOfControl(object))
        notes += fmt::format(" [tap {:.0f} {:.0f}]", play.ToScript(*point).x, play.ToScript(*point).y);
    // The children come first, because an object with nothing of its own is still listed when
    // something below it is.
    for (const Ref<SceneObject> child : object->Children()) below += Outline(play, child, depth + 1);
    // Roots, at depth 0, are listed even when they are empty.
    if (depth > 0 && notes.empty() && below.empty()) return {};
    // Pads an empty string to the width of the indent: at depth 2 the name follows four spaces.
    // The text from below already ends its own lines.
    return fmt::format("{:{}}{}{}\n{}", "", depth * dumpIndent, object->Name(), notes, below);
}

void Dump(Playtest& play, const Step&) {
    play.Frame();
    for (const Ref<SceneObject> root : World::Roots()) fmt::print("{}", Outline(play, root, 0));
    // Output to a pipe or file is buffered, so without this the outline could appear long after
    // the step, or be lost in a crash.
    std::fflush(stdout);
}

void Shot(Playtest& play, const Step& step) {
    const std::filesystem::path name = step.Word(0);
    // Compares the name with its own last part: "lobby" passes, "menus/lobby" does not.
    if (name != name.filename()) throw StepFailure("a picture's name has no folder in it");
    play.Frame();
    // Saved before the faults are looked for, so a step that fails on them still leaves its
    // picture.
    Log::Info("Wrote {}", play.SaveShot(name.string()).string());
    std::string faults;
    // Gathers every fault before failing, one to a line, rather than stopping at the first.
    for (const std::string& fault : VisibleFaults()) faults += (faults.empty() ? "" : "\n  ") + fault;
    if (!faults.empty()) throw StepFailure(faults);
}

// Each constant gives a step's usage, the fewest and the most words that may follow its name, and
// the function that runs it. The usage "wait-for PATH [SECONDS]" has one word that must be there
// and one that may, hence 1 and 2.
const StepKind wait("wait SECONDS", 1, 1, [](Playtest& play, const Step& step) { play.Wait(step.Number(0)); });
const StepKind waitFor("wait-for PATH [SECONDS]", 1, 2, WaitFor);
const StepKind waitGone("wait-gone PATH [SECONDS]", 1, 2, WaitGone);
// The text may contain spaces, so there is no upper limit and TextFrom() takes all words from the
// given one on.
const StepKind expectText("expect-text PATH TEXT", 2, StepKind::anyNumber, ExpectText);
const StepKind remember("remember PATH PATTERN", 2, StepKind::anyNumber, Remember);
const StepKind expectColor("expect-color PATH COLOR", 2, 2, ExpectColor);
const StepKind expectGrey("expect-grey PATH yes|no", 2, 2, ExpectGrey);
const StepKind expectPicture("expect-picture PATH NAME", 2, 2, ExpectPicture);
const StepKind expectError("expect-error TEXT", 1, StepKind::anyNumber,
                           [](Playtest& play, const Step& step) { play.ExpectError(step.TextFrom(0)); });
// The error may come but need not, whereas expect-error demands it.
const StepKind allowError("allow-error TEXT", 1, StepKind::anyNumber, [](Playtest& play, const Step& step) {
    play.ExpectError(step.TextFrom(0), /*required*/ false);
});
const StepKind expectQuit("expect-quit [SECONDS]", 0, 1,
                          [](Playtest& play, const Step& step) { ExpectEnd(play, step, false); });
const StepKind expectRestart("expect-restart [SECONDS]", 0, 1,
                             [](Playtest& play, const Step& step) { ExpectEnd(play, step, true); });
// Here the script itself restarts the game, so the end is accepted at once; expect-restart waits
// for the game to do it.
const StepKind restart("restart", 0, 0, [](Playtest& play, const Step&) {
    Application::Restart();
    play.AcceptEnd();
});
const StepKind dump("dump", 0, 0, Dump);
const StepKind shot("shot NAME", 1, 1, Shot);

}  // namespace
