// The steps that check how a layout moved: where an object stood, whether it moved by another's height, and which of
// two stands higher.

#include <cmath>

#include "engine/platform/Screen.h"
#include "playtest/Inspection.h"
#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"

namespace {

constexpr float placeSlack = 1.5f;  // script units: a tween's last frame may land a fraction short

struct Place {
    float top = 0, height = 0, across = 0;  // across: the middle's x
};

std::map<std::string, Place>& Marks() {
    static std::map<std::string, Place> marks;
    return marks;
}

Place PlaceOf(const Playtest& play, Ref<SceneObject> object) {
    const float top = play.ToScript({0, ScreenHeightAt(object, 1)}).y;
    const float bottom = play.ToScript({0, ScreenHeightAt(object, 0)}).y;
    const float across = play.ToScript(ScreenMiddle(object)).x;
    return {top, std::abs(bottom - top), across};
}

const Place& Marked(const std::string& path) {
    const auto found = Marks().find(path);
    if (found == Marks().end()) throw StepFailure(path + " was not marked before");
    return found->second;
}

void MarkPlace(Playtest& play, const Step& step) {
    const Place place = PlaceOf(play, RequireByPath(step.Word(0)));
    Marks()[step.Word(0)] = place;
    Log::Info("{} stands at {:.1f}, {:.1f} high", step.Word(0), place.top, place.height);
}

/// `expect-moved PATH up|down MARKED`: PATH's top is now the marked one's height above or below where it was marked.
void ExpectMoved(Playtest& play, const Step& step) {
    const std::string& direction = step.Word(1);
    if (direction != "up" && direction != "down") throw StepFailure("it moves up or down");
    const float by = Marked(step.Word(2)).height;
    const float expected = Marked(step.Word(0)).top + (direction == "up" ? by : -by);  // heights grow upward
    play.Retry([&] {
        const float top = PlaceOf(play, RequireByPath(step.Word(0))).top;
        if (std::abs(top - expected) > placeSlack)
            throw StepFailure(fmt::format("its top is at {:.1f}, not at {:.1f}", top, expected));
    });
}

/// `expect-unmoved PATH`: PATH stands where it was marked, though it may have gone and come back meanwhile.
void ExpectUnmoved(Playtest& play, const Step& step) {
    const Place& marked = Marked(step.Word(0));
    play.Retry([&] {
        const Place now = PlaceOf(play, RequireByPath(step.Word(0)));
        if (std::abs(now.top - marked.top) > placeSlack || std::abs(now.across - marked.across) > placeSlack)
            throw StepFailure(fmt::format("it stands at {:.1f}, {:.1f}, not at {:.1f}, {:.1f}", now.across, now.top,
                                          marked.across, marked.top));
    });
}

/// `expect-above PATH OTHER`: PATH's foot stands higher on the screen than OTHER's top.
void ExpectAbove(Playtest& play, const Step& step) {
    play.Retry([&] {
        const Place upper = PlaceOf(play, RequireByPath(step.Word(0)));
        const Place lower = PlaceOf(play, RequireByPath(step.Word(1)));
        if (upper.top - upper.height < lower.top - placeSlack)
            throw StepFailure(fmt::format("its foot is at {:.1f}, below the other's top at {:.1f}",
                                          upper.top - upper.height, lower.top));
    });
}

/// `expect-in-safe-area PATH`: PATH lies between the notch and the gesture bar, where a finger reaches it and nothing
/// of the device covers it.
void ExpectInSafeArea(Playtest& play, const Step& step) {
    play.Retry([&] {
        const Ref<SceneObject> object = RequireByPath(step.Word(0));
        const float top = ScreenHeightAt(object, 1), foot = ScreenHeightAt(object, 0);
        const Rect safe = Screen::SafeArea();
        if (top > safe.Max().y + placeSlack || foot < safe.y - placeSlack)
            throw StepFailure(
                fmt::format("it spans {:.0f} to {:.0f} pixels up the screen, past the safe {:.0f} to {:.0f}", foot, top,
                            safe.y, safe.Max().y));
    });
}

const StepKind markPlace("mark-place PATH", 1, 1, MarkPlace);
const StepKind expectMoved("expect-moved PATH up|down MARKED", 3, 3, ExpectMoved);
const StepKind expectUnmoved("expect-unmoved PATH", 1, 1, ExpectUnmoved);
const StepKind expectAbove("expect-above PATH OTHER", 2, 2, ExpectAbove);
const StepKind expectInSafeArea("expect-in-safe-area PATH", 1, 1, ExpectInSafeArea);

}  // namespace
