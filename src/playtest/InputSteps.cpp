// The steps that act as the player.

#include <cctype>
#include <cstdlib>

#include "data/STR.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/World.h"
#include "playtest/Inspection.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"
#include "playtest/Recall.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMgr.h"
#include "ui/ScreenHooks.h"

namespace {

constexpr float monkeyControlShare = 0.7f;
constexpr float monkeyBackShare = 0.1f;
constexpr float monkeyDragShare = 0.1f;
constexpr float monkeyDragSeconds = 0.2f;
constexpr float monkeyLongestPauseSeconds = 0.6f;
/// So long without reaching anywhere new that every way out would have been tried many times over.
constexpr int monkeyStuckSteps = 600;
/// Past so many, those not seen within the window go: lists that scroll make ever more of them.
constexpr size_t monkeyRememberedWhereabouts = 4 * monkeyStuckSteps;
/// Enough of the whereabouts that it went round, and of each, to tell the trap.
constexpr size_t monkeyTrapShown = 4;
constexpr size_t monkeyWhereaboutsShownLength = 160;
/// Carries the steps left into the new process when the game ends or restarts itself.
constexpr const char* monkeyLeftVariable = "VAULT_MONKEY_STEPS_LEFT";
constexpr std::string_view monkeyTexts[] = {"a", "Racer 7", "레이서", "<size=99>", "12345678901234567890", " "};
/// Tells the next process that the monkey has already left the game once by the lobby's quit question.
constexpr const char* monkeyQuitVariable = "VAULT_MONKEY_QUIT";
/// A player takes back what he typed: a field full of what its page refuses would otherwise hold the monkey for good.
constexpr int monkeyLongestErase = 24;

Vector2 PointAt(const Playtest& play, const Step& step, size_t firstWord) {
    return play.ToScreen({step.Number(firstWord), step.Number(firstWord + 1)});
}

Vector2 WaitForPointOn(Playtest& play, const std::string& path) {
    Vector2 point;
    // A control that is still sliding in could leave the finger between press and release.
    std::optional<Vector2> before;
    play.Retry([&] {
        point = PointToTap(RequireByPath(path));
        if (Vector2::Distance(std::exchange(before, point).value_or(-point), point) > 1)
            throw StepFailure(path + " does not come to rest");
    });
    return point;
}

void Slide(Playtest& play, Vector2 to, float seconds) {
    const Vector2 from = Input::PointerPosition();
    for (float passed = 0; passed < seconds; passed += Time::UnscaledDelta()) {
        Input::SendTouchMove(0, Vector2::Lerp(from, to, passed / seconds));
        play.Frame();
    }
    Input::SendTouchMove(0, to);
    play.Frame();
}

void Press(Playtest& play, Key key) {
    Input::SendKey(key, true);
    play.Frame();
    Input::SendKey(key, false);
    if (!Application::IsQuitting()) play.Frame();
}

void Tap(Playtest& play, const Step& step) {
    play.Tap(step.words.size() == 1 ? WaitForPointOn(play, step.Word(0)) : PointAt(play, step, 0));
}

void MoveFinger(Playtest& play, const Step& step) {
    const std::string& action = step.Word(0);
    if (action != "down" && action != "move" && action != "up") throw StepFailure("a touch goes down, move or up");
    if (action == "down") {
        Input::SendTouchDown(0, step.words.size() == 2 ? WaitForPointOn(play, step.Word(1)) : PointAt(play, step, 1));
        return play.Frame();
    }

    if (!Input::PointerHeld()) throw StepFailure("the finger is not down");
    // A path with its seconds after it is one word shorter than a point with them, and starts with no digit.
    const bool toObject = step.words.size() == 2 || (step.words.size() == 3 && !std::isdigit(step.Word(1).front()));
    Vector2 point = Input::PointerPosition();
    if (toObject) point = ScreenMiddle(RequireByPath(step.Word(1)));
    if (step.words.size() > 2 && !toObject) point = PointAt(play, step, 1);
    if (action == "move") return Slide(play, point, step.NumberOr(toObject ? 2 : 3, 0));
    Input::SendTouchUp(0, point);
    play.Frame();
}

void MoveKey(Playtest& play, const Step& step) {
    const std::optional<Key> key = EnumFromName<Key>(step.Word(1), true);
    if (!key) throw StepFailure("there is no such key");
    if (step.Word(0) != "down" && step.Word(0) != "up") throw StepFailure("a key goes down or up");
    Input::SendKey(*key, step.Word(0) == "down");
    play.Frame();
}

void Type(Playtest& play, const Step& step) {
    play.Retry([] {
        if (!Input::IsTyping()) throw StepFailure("no field takes text");
    });
    Input::SendText(Translate(step.TextFrom(0)));
    play.Frame();
}

Vector2 AnyPoint(RandomStream& random) { return Vector2::Scale(Screen::Size(), {random.Value(), random.Value()}); }

struct Control {
    Ref<SceneObject> object;
    Vector2 point;
};

std::vector<Control> TappableControls() {
    std::vector<Control> controls;
    for (const Ref<SceneObject> object : ActiveObjects(World::Roots()))
        if (const std::optional<Vector2> point = PointOfControl(object)) controls.push_back({object, *point});
    return controls;
}

/// Where the monkey is, as far as its own actions can change it: the page in front and what can be tapped.
std::string Whereabouts(const std::vector<Control>& controls) {
    const Ref<Page> focused = PageMgr::GetFocused();
    std::string where = focused ? focused->Owner()->Name() : "no page";
    for (const Control& control : controls) where += " " + control.object->Name();
    return where;
}

/// The page in front, as a campaign counts them: the lobby by its tab, or the chat board over it.
std::string Place() {
    const Ref<Page> focused = PageMgr::GetFocused();
    if (!focused) return "no page";
    if (!Lobby::Shown() || focused->Owner()->Name() != "PageMain") return focused->Owner()->Name();
    return Screens::ChatOpen() ? "PageMain/Chat" : "PageMain/" + EnumName(Lobby::CurrentTab());
}

/// The question that the back key asks in the lobby, whose yes ends the game.
bool AtQuitQuestion() {
    const Ref<Page> focused = PageMgr::GetFocused();
    return focused && focused->Owner()->Name() == "PageMsgBox" &&
           FindByPath("PageMsgBox/=" + STR::Get("TEXT_EXIT_APP"));
}

/// Tells a way out from going round in circles. The monkey's own taps toggle, rename and scroll what it sees, so
/// that a change of whereabouts proves nothing: a trap can flip among a few of them for ever. It has left where it
/// was only when it reaches whereabouts not seen within the last monkeyStuckSteps steps: another page or scene, the
/// game opened again (a new process starts afresh), or a place left long ago, like the lobby after a race. A long
/// stay is no fault while a way out exists: a race keeps its page in front for minutes, but the back key's question
/// leaves it, which the monkey finds in a hundred steps or so.
class Wanderings {
public:
    /// Counts a step at `where`.
    void Visit(const std::string& where) {
        const auto [seen, isNew] = lastSeen.try_emplace(where, step);
        const bool fresh = isNew || step - std::exchange(seen->second, step) > monkeyStuckSteps;
        stepsSinceNew = fresh ? 0 : stepsSinceNew + 1;
        ++step;
        if (lastSeen.size() > monkeyRememberedWhereabouts) Forget();
    }

    bool Stuck() const { return stepsSinceNew >= monkeyStuckSteps; }

    /// The whereabouts of the window, the latest first.
    std::string Circle() const {
        std::vector<std::pair<int, std::string_view>> recent;
        for (const auto& [where, when] : lastSeen)
            if (step - when <= monkeyStuckSteps) recent.emplace_back(when, where);
        std::ranges::sort(recent, std::greater{});
        std::string circle = fmt::format("it went round {} whereabouts", recent.size());
        for (size_t shown = 0; shown < std::min(recent.size(), monkeyTrapShown); ++shown) {
            const std::string_view where = recent[shown].second;
            circle += fmt::format("\n    {}{}", where.substr(0, monkeyWhereaboutsShownLength),
                                  where.size() > monkeyWhereaboutsShownLength ? " ..." : "");
        }
        return circle;
    }

private:
    void Forget() {
        std::erase_if(lastSeen, [&](const auto& seen) { return step - seen.second > monkeyStuckSteps; });
    }

    std::unordered_map<std::string, int> lastSeen;
    int step = 0;
    int stepsSinceNew = 0;
};

/// One of the texts, or as if the backspace key were held for a while.
void TypeAtRandom(RandomStream& random) {
    const size_t choice = random.Range(0, static_cast<int>(std::size(monkeyTexts)) + 1);
    if (choice < std::size(monkeyTexts)) return Input::SendText(monkeyTexts[choice]);
    for (int erased = random.Range(1, monkeyLongestErase + 1); erased > 0; --erased) {
        Input::SendKey(Key::Backspace, true);
        Input::SendKey(Key::Backspace, false);
    }
}

/// The quit question is one place among the others: once the monkey has ended the game by it, it says no to it from
/// then on, where it would otherwise take the yes every hundred and forty steps or so and rarely reach a deeper page.
bool DeclineQuit(Playtest& play, bool atQuitQuestion) {
    if (!atQuitQuestion || !std::getenv(monkeyQuitVariable)) return false;
    const std::optional<Vector2> no = PointOfControl(FindByPath("PageMsgBox/BtnNo"));
    if (!no) return false;
    play.Tap(*no);
    return true;
}

void ActAtRandom(Playtest& play, RandomStream& random, const std::vector<Control>& controls, bool atQuitQuestion) {
    if (Input::IsTyping()) TypeAtRandom(random);
    if (DeclineQuit(play, atQuitQuestion)) return;
    float roll = random.Value();
    if ((roll -= monkeyControlShare) < 0)
        return play.Tap(controls.empty() ? AnyPoint(random)
                                         : controls[random.Range(0, static_cast<int>(controls.size()))].point);
    if ((roll -= monkeyBackShare) < 0) return Press(play, Key::Back);
    if (roll > monkeyDragShare) return play.Tap(AnyPoint(random));
    Input::SendTouchDown(0, AnyPoint(random));
    play.Frame();
    Slide(play, AnyPoint(random), monkeyDragSeconds);
    Input::SendTouchUp(0, Input::PointerPosition());
}

/// The steps that a restart left over, or all of them.
int MonkeyStepsLeft(const Step& step) {
    const char* carried = std::getenv(monkeyLeftVariable);
    const int left = carried ? std::atoi(carried) : Math::RoundToInt(step.Number(1));
    unsetenv(monkeyLeftVariable);
    return left;
}

/// Fails where neither a tap nor the back key has led anywhere new for a long time.
void Monkey(Playtest& play, const Step& step) {
    // It finds the way out sooner or later, and then opens the game again, as a player would. Until its action is
    // over the game is kept running, so that no step trips over the end.
    bool ending = false;
    const FrameSystem staying(FramePhase::Draw, std::numeric_limits<int>::max(), [&] {
        ending |= Application::IsQuitting();
        Application::KeepRunning();
    });
    const int steps = Math::RoundToInt(step.Number(1));
    int left = MonkeyStepsLeft(step);
    // After a restart the same seed would only retrace the first steps. Seed and steps taken go apart into the
    // stream's seed: as a sum, seed 3 restarting after 20 steps would retrace seed 4 restarting after 19, and as the
    // game restarts every hundred steps or so, the seeds of a campaign would soon all walk the same path.
    const uint64_t seed = static_cast<uint32_t>(Math::RoundToInt(step.Number(0)));
    RandomStream random(seed << 32 | static_cast<uint32_t>(steps - left));
    std::string where, place;
    Wanderings wanderings;
    for (; left > 0; --left) {
        const std::vector<Control> controls = TappableControls();
        if (std::string now = Whereabouts(controls); now != where) {
            Log::Info("monkey, step {}: {}", steps - left + 1, now);
            where = std::move(now);
        }
        // Each arrival at another page is a visit, which the campaign's table adds up over its runs.
        if (std::string now = Place(); now != place) {
            Log::Info("monkey reaches {}", now);
            place = std::move(now);
        }
        wanderings.Visit(where);
        if (wanderings.Stuck())
            throw StepFailure(
                fmt::format("no tap nor the back key has led anywhere new in {} steps, {} before the end; {}",
                            monkeyStuckSteps, left, wanderings.Circle()));
        const bool atQuitQuestion = AtQuitQuestion();
        ActAtRandom(play, random, controls, atQuitQuestion);
        play.Frame();
        play.Wait(random.Range(0.f, monkeyLongestPauseSeconds));
        if (ending) {
            Log::Info("monkey: the game ends and opens again, {} steps before the end", left - 1);
            if (atQuitQuestion) setenv(monkeyQuitVariable, "1", /*overwrite*/ 1);
            setenv(monkeyLeftVariable, std::to_string(left - 1).c_str(), /*overwrite*/ 1);
            Application::Restart();
            return play.RepeatInNextProcess();
        }
    }
}

const StepKind tap("tap PATH | X Y", 1, 2, Tap);
const StepKind touch("touch down|move|up [PATH [SECONDS] | X Y [SECONDS]]", 1, 4, MoveFinger);
const StepKind key("key down|up NAME", 2, 2, MoveKey);
const StepKind back("back", 0, 0, [](Playtest& play, const Step&) { Press(play, Key::Back); });
const StepKind type("type TEXT", 1, StepKind::anyNumber, Type);
const StepKind monkey("monkey SEED STEPS", 2, 2, Monkey);

}  // namespace
