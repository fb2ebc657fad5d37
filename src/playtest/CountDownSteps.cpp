// A count that the game keeps on its own clock while another clock decides when it is over, as a PvP room's choice of
// cars runs on the server's: a script cannot know which figure is the last, only that each follows the one before.

#include <charconv>

#include "playtest/Inspection.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"

namespace {

/// What the object, or the first one below it that shows a text, shows; none when it is gone.
std::optional<std::string> Shown(const std::string& path) {
    const Ref<SceneObject> found = FindByPath(path);
    if (!found) return std::nullopt;
    for (const Ref<SceneObject> object : ActiveObjects({found}))
        if (std::optional<std::string> text = ShownText(object)) return text;
    return std::string();
}

std::optional<int> Figure(const std::string& text) {
    int figure = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), figure);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return figure;
}

/// `expect-count-down PATH FROM [SECONDS]`: the object shows FROM, then each whole number below it in turn, until it
/// shows 0 or is gone. Fails on a figure out of turn, and where a figure stays longer than SECONDS.
void ExpectCountDown(Playtest& play, const Step& step) {
    const std::string& path = step.Word(0);
    const auto from = static_cast<int>(step.Number(1));
    const float patience = step.NumberOr(2, Playtest::patienceSeconds);
    play.Retry(
        [&] {
            if (Shown(path) != std::to_string(from)) throw StepFailure(fmt::format("it does not show {}", from));
        },
        patience);

    for (int last = from; last > 0;) {
        std::optional<std::string> shown;
        play.Retry(
            [&] {
                shown = Shown(path);
                if (shown == std::to_string(last)) throw StepFailure(fmt::format("it still shows {}", last));
            },
            patience);
        if (!shown) return;  // gone, at whatever figure its end came
        const std::optional<int> figure = Figure(*shown);
        if (figure != last - 1) throw StepFailure(fmt::format("it showed {} after {}", *shown, last));
        last = *figure;
    }
}

const StepKind expectCountDown("expect-count-down PATH FROM [SECONDS]", 2, 3, ExpectCountDown);

}  // namespace
