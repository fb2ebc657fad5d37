// The steps that check how a text is drawn: on how many lines, what its last one reads, and at the size of another.

#include <cmath>

#include "engine/canvas/Text.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"

namespace {

constexpr float sizeSlack = 0.5f;  // canvas units: best fit searches whole sizes

Text& TextAt(const std::string& path) {
    const auto text = RequireByPath(path)->GetComponent<Text>();
    if (!text) throw StepFailure(path + " is no text");
    return *text;
}

/// `expect-lines PATH COUNT`: the text at PATH is drawn on that many lines.
void ExpectLines(Playtest& play, const Step& step) {
    const int expected = static_cast<int>(step.Number(1));
    play.Retry([&] {
        Text& text = TextAt(step.Word(0));
        if (const int lines = text.LineCount(); lines != expected)
            throw StepFailure(fmt::format("\"{}\" takes {} lines", text.PlainText(), lines));
    });
}

/// `expect-last-line PATH TEXT`: the text's last line reads that, as `expect-text` matches, so that a paragraph that
/// leaves its last few characters alone on a line fails.
void ExpectLastLine(Playtest& play, const Step& step) {
    play.Retry([&] {
        const std::string last = TextAt(step.Word(0)).LineTexts().back();
        if (!MatchesPattern(last, step.Word(1))) throw StepFailure(fmt::format("its last line reads \"{}\"", last));
    });
}

/// `expect-same-lines PATH OTHER`: the two texts take as many lines, as the rows of one list do, so that a row whose
/// words wrap where the others' fit one line fails.
void ExpectSameLines(Playtest& play, const Step& step) {
    play.Retry([&] {
        Text &text = TextAt(step.Word(0)), &other = TextAt(step.Word(1));
        if (const int lines = text.LineCount(), others = other.LineCount(); lines != others)
            throw StepFailure(
                fmt::format("\"{}\" takes {} lines, \"{}\" {}", text.PlainText(), lines, other.PlainText(), others));
    });
}

/// `expect-same-size PATH OTHER`: the two texts are drawn at one size, as the rows of one list are.
void ExpectSameSize(Playtest& play, const Step& step) {
    play.Retry([&] {
        const float size = TextAt(step.Word(0)).DrawnSize(), other = TextAt(step.Word(1)).DrawnSize();
        if (std::abs(size - other) > sizeSlack)
            throw StepFailure(fmt::format("it is drawn at {:.0f}, the other at {:.0f}", size, other));
    });
}

const StepKind expectLines("expect-lines PATH COUNT", 2, 2, ExpectLines);
const StepKind expectLastLine("expect-last-line PATH TEXT", 2, 2, ExpectLastLine);
const StepKind expectSameLines("expect-same-lines PATH OTHER", 2, 2, ExpectSameLines);
const StepKind expectSameSize("expect-same-size PATH OTHER", 2, 2, ExpectSameSize);

}  // namespace
