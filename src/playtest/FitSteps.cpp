// The step that checks that a label has the room for its words.

#include "engine/canvas/Text.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"

namespace {

constexpr float sizeSlack = 0.5f;  // canvas units: best fit searches whole sizes

/// `expect-unshrunk PATH`: the text at PATH is drawn at its own size, which best fit did not have to give up to fit
/// its box.
void ExpectUnshrunk(Playtest& play, const Step& step) {
    play.Retry([&] {
        const auto text = RequireByPath(step.Word(0))->GetComponent<Text>();
        if (!text) throw StepFailure(step.Word(0) + " is no text");
        if (const float drawn = text->DrawnSize(), own = text->BestFitMaxSize(); drawn < own - sizeSlack)
            throw StepFailure(fmt::format("\"{}\" is drawn at {:.0f} of its {:.0f}", text->PlainText(), drawn, own));
    });
}

const StepKind expectUnshrunk("expect-unshrunk PATH", 1, 1, ExpectUnshrunk);

}  // namespace
