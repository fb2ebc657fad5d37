/*
 * Sorts the keys of an object's description and turns its rectangle keys into anchors, pivot, size
 * and position. Each axis is worked out alone from its edges, length and centre, and `ApplyRect`
 * joins the two. Raw RectTransform keys, where given, replace the values worked out this way.
 */
#include "engine/scene/TreeFormat.h"

#include "engine/scene/Codec.h"
#include "engine/scene/RectTransform.h"

namespace {

constexpr std::string_view RectProperties[] = {
    "left", "right", "top",   "bottom",    "width",     "height",           "x",
    "y",    "fill",  "pivot", "anchorMin", "anchorMax", "anchoredPosition", "sizeDelta"};
// `TreeBuilder` reads these. A key missing from both lists is rejected there as unknown, unless it
// marks a component or child.
constexpr std::string_view OtherProperties[] = {
    "active", "layer", "tag", "static", "position", "rotation", "scale", "index", TreeFormat::TopOfKey};

/// A rectangle along one axis: its anchors, and where its lower edge is from the lower anchor.
struct Span {
    float anchorMin, anchorMax, start, sizeDelta;
};

Span ReadSpan(const Node& description, const TreeFormat::AxisKeys& keys) {
    const auto number = [&](std::string_view key) {
        const Node* value = description.Find(key);
        return value ? std::optional(value->AsFloat()) : std::nullopt;
    };
    const auto low = number(keys.low), high = number(keys.high), length = number(keys.length),
               centre = number(keys.centre);
    // Without a length, or with both edges, the axis stretches with the parent: left 10 and right
    // 20 give start 10 and sizeDelta -30, so 170 in a parent 200 wide. `fill` stands in for a
    // missing edge.
    if (!length || (low && high)) {
        if (centre)
            description.At(keys.centre).Fail(fmt::format("'{}' needs a '{}' and no edges", keys.centre, keys.length));
        const float inset = number("fill").value_or(0);
        return {0, 1, low.value_or(inset), -low.value_or(inset) - high.value_or(inset)};
    }
    if (low) return {0, 0, *low, *length};
    // Measured from the upper anchor: right 10 and width 50 give start -60, so the span runs from
    // -60 to -10.
    if (high) return {1, 1, -*high - *length, *length};
    // x 20 and width 100 give start -30, so the span runs from -30 to 70 around 20.
    return {0.5f, 0.5f, centre.value_or(0) - *length / 2, *length};
}

}  // namespace

bool TreeFormat::IsRectProperty(std::string_view key) { return std::ranges::count(RectProperties, key) > 0; }
bool TreeFormat::IsProperty(std::string_view key) {
    return IsRectProperty(key) || std::ranges::count(OtherProperties, key) > 0;
}

std::string_view TreeFormat::NameOf(std::string_view key) {
    if (key.starts_with('+') || key.starts_with('/')) key.remove_prefix(1);
    // Cuts at the last '#': "+Image#2" gives "Image". The result is a view into `key`.
    return key.substr(0, key.rfind('#'));
}

void TreeFormat::ApplyRect(const Node& description, RectTransform& rect) {
    const auto raw = [&](std::string_view key, Vector2 otherwise) {
        const Node* value = description.Find(key);
        return value ? ReadPlain<Vector2>(*value) : otherwise;
    };
    const Span across = ReadSpan(description, Axes[0]), up = ReadSpan(description, Axes[1]);
    const Vector2 anchorMin{across.anchorMin, up.anchorMin}, anchorMax{across.anchorMax, up.anchorMax};
    const Vector2 sizeDelta{across.sizeDelta, up.sizeDelta};
    // The pivot follows the pinned side: 0 at a low edge, 1 at a high edge, 0.5 when centred or
    // stretched.
    const Vector2 pivot = raw("pivot", (anchorMin + anchorMax) / 2);

    rect.SetAnchors(raw("anchorMin", anchorMin), raw("anchorMax", anchorMax));
    rect.SetPivot(pivot);
    rect.SetSizeDelta(raw("sizeDelta", sizeDelta));
    // The position is that of the pivot: start -60, size 50 and pivot 1 give -10.
    rect.SetAnchoredPosition(
        raw("anchoredPosition", Vector2(across.start, up.start) + Vector2::Scale(sizeDelta, pivot)));
}
