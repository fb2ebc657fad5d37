// The steps that check how a layout moved: where an object stood, whether it moved by another's height, and which of
// two stands higher or whether they cover each other.

#include <cmath>
#include <optional>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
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
    const float gap = step.NumberOr(2, 0);  // for two controls that must not touch, as a button under a picker
    play.Retry([&] {
        const Place upper = PlaceOf(play, RequireByPath(step.Word(0)));
        const Place lower = PlaceOf(play, RequireByPath(step.Word(1)));
        if (upper.top - upper.height < lower.top + gap - placeSlack)
            throw StepFailure(fmt::format("its foot is at {:.1f}, less than {:.0f} above the other's top at {:.1f}",
                                          upper.top - upper.height, gap, lower.top));
    });
}

/// `expect-abreast PATH OTHER`: the two objects' middles stand at one height on the screen, as a row's single line
/// stands at the middle of its row, where its siblings' lines stand as a pair.
void ExpectAbreast(Playtest& play, const Step& step) {
    play.Retry([&] {
        const Place one = PlaceOf(play, RequireByPath(step.Word(0)));
        const Place other = PlaceOf(play, RequireByPath(step.Word(1)));
        const float middle = one.top - one.height / 2,
                    otherMiddle = other.top - other.height / 2;  // heights grow upward
        if (std::abs(middle - otherMiddle) > placeSlack)
            throw StepFailure(fmt::format("its middle stands at {:.1f}, the other's at {:.1f}", middle, otherMiddle));
    });
}

/// Where an object lies on the screen, in pixels. An anchor without size, as a marker that follows a car, stands for
/// what it draws below it.
Rect ScreenExtent(Ref<SceneObject> object) {
    std::vector<Ref<SceneObject>> parts{object};
    if (object->GetRect() && object->GetRect()->LocalRect().Size() == Vector2()) {
        parts.clear();
        for (const Ref<SceneObject> below : ActiveObjects({object}))
            if (const Ref<Graphic> graphic = below->GetComponent<Graphic>(); graphic && graphic->IsActiveAndEnabled())
                parts.push_back(below);
    }
    Vector2 least(Math::Infinity, Math::Infinity), most(-Math::Infinity, -Math::Infinity);
    for (const Ref<SceneObject> part : parts)
        for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(1, 1)}) {
            const Vector2 point = ScreenPoint(part, corner);
            least = Vector2::Min(least, point);
            most = Vector2::Max(most, point);
        }
    if (parts.empty()) throw StepFailure(object->Path() + " shows nothing");
    return Rect::FromCorners(least, most);
}

/// `expect-beside PATH TEXT GAP`: the text's letters begin right of PATH, at most GAP pixels from it, as a figure
/// follows its icon whatever its width.
void ExpectBeside(Playtest& play, const Step& step) {
    const auto most = static_cast<float>(step.Number(2));
    play.Retry([&] {
        const Rect mark = ScreenExtent(RequireByPath(step.Word(0)));
        const Ref<SceneObject> object = RequireByPath(step.Word(1));
        const Ref<Text> text = object->GetComponent<Text>();
        if (!text) throw StepFailure(step.Word(1) + " is no text");
        const Rect box = text->GetRect()->LocalRect(), letters = text->LetterBox();
        if (letters.Size() == Vector2() || box.width <= 0) throw StepFailure(step.Word(1) + " shows nothing");
        const float start = ScreenPoint(object, {(letters.x - box.x) / box.width, 0.5f}).x;
        if (const float gap = start - mark.Max().x; gap < -placeSlack || gap > most)
            throw StepFailure(fmt::format("its letters begin {:.0f} pixels after the other's right edge", gap));
    });
}

void RequireInSafeArea(Ref<SceneObject> object) {
    const Rect extent = ScreenExtent(object);
    const Rect safe = Screen::SafeArea();
    if (extent.Max().y > safe.Max().y + placeSlack || extent.y < safe.y - placeSlack)
        throw StepFailure(fmt::format("it spans {:.0f} to {:.0f} pixels up the screen, past the safe {:.0f} to {:.0f}",
                                      extent.y, extent.Max().y, safe.y, safe.Max().y));
    if (extent.x < safe.x - placeSlack || extent.Max().x > safe.Max().x + placeSlack)
        throw StepFailure(
            fmt::format("it spans {:.0f} to {:.0f} pixels across the screen, past the safe {:.0f} to {:.0f}", extent.x,
                        extent.Max().x, safe.x, safe.Max().x));
}

/// `expect-in-safe-area PATH [SECONDS]`: PATH lies between the notch and the gesture bar, and between the screen's
/// sides, where a finger reaches it and nothing of the device covers it; with SECONDS, on every frame for that long,
/// for what moves on its own, as a marker that follows a car.
void ExpectInSafeArea(Playtest& play, const Step& step) {
    if (step.words.size() < 2) return play.Retry([&] { RequireInSafeArea(RequireByPath(step.Word(0))); });
    for (const double end = Time::RealExact() + step.Number(1); Time::RealExact() < end; play.Frame())
        RequireInSafeArea(RequireByPath(step.Word(0)));
}

/// `expect-apart PATH OTHER SECONDS`: on every frame for so long, the two never cover each other where both show, as
/// floating pieces that come by themselves (a banner, a balloon); each must show at some time, lest a wrong path pass.
void ExpectApart(Playtest& play, const Step& step) {
    bool seen[2] = {false, false};
    for (const double end = Time::RealExact() + step.Number(2); Time::RealExact() < end; play.Frame()) {
        std::optional<Rect> extents[2];
        for (int i = 0; i < 2; ++i)
            if (const Ref<SceneObject> object = FindByPath(step.Word(i))) {
                extents[i] = ScreenExtent(object);
                seen[i] = true;
            }
        if (extents[0] && extents[1] && extents[0]->Overlaps(*extents[1]))
            throw StepFailure(
                fmt::format("it covers {:.0f} to {:.0f} pixels up the screen, {:.0f} to {:.0f} across, "
                            "and the other {:.0f} to {:.0f}, {:.0f} to {:.0f}",
                            extents[0]->y, extents[0]->Max().y, extents[0]->x, extents[0]->Max().x, extents[1]->y,
                            extents[1]->Max().y, extents[1]->x, extents[1]->Max().x));
    }
    for (int i = 0; i < 2; ++i)
        if (!seen[i]) throw StepFailure(step.Word(i) + " never showed");
}

const StepKind markPlace("mark-place PATH", 1, 1, MarkPlace);
const StepKind expectMoved("expect-moved PATH up|down MARKED", 3, 3, ExpectMoved);
const StepKind expectUnmoved("expect-unmoved PATH", 1, 1, ExpectUnmoved);
const StepKind expectAbove("expect-above PATH OTHER [GAP]", 2, 3, ExpectAbove);
const StepKind expectAbreast("expect-abreast PATH OTHER", 2, 2, ExpectAbreast);
const StepKind expectApart("expect-apart PATH OTHER SECONDS", 3, 3, ExpectApart);
const StepKind expectBeside("expect-beside PATH TEXT GAP", 3, 3, ExpectBeside);
const StepKind expectInSafeArea("expect-in-safe-area PATH [SECONDS]", 1, 2, ExpectInSafeArea);

}  // namespace
