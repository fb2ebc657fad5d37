/*
 * Turns the maker's shared clock into each animator's own time, and that time into an eased rate
 * or a position along a spline. Everything derives from the maker's elapsed seconds and is worked
 * out afresh on each call, so the timeline can be set to any moment. The codecs at the end read
 * and write spline segments and links to animators, and their Read and Write have to stay mirror
 * images.
 */
#include "race/cinema/CinemaAnimator.h"

#include <charconv>

#include "engine/scene/Reflection.h"
#include "race/cinema/CinemaMaker.h"

REGISTER_COMPONENT(CinemaAnimator, Component);
REGISTER_COMPONENT(CinemaPartition, CinemaAnimator);

void CinemaAnimator::Describe(Type<CinemaAnimator>& type) {
    type.Field("_maker", &CinemaAnimator::_maker).Field("globalStartTime", &CinemaAnimator::globalStartTime);
    type.Field("length", &CinemaAnimator::length).Field("presetCurve", &CinemaAnimator::presetCurve);
    type.Field("curve", &CinemaAnimator::curve);
}

float CinemaAnimator::GetLocalElapsed() const { return _maker->elapsed - globalStartTime; }

float CinemaAnimator::GetLocalElapsedClamped() const { return Math::Clamp(GetLocalElapsed(), 0, length); }

float CinemaAnimator::CalcRateClamped() const {
    // With a start of 2 s and a length of 4 s, a maker time of 3 s gives 0.25 before easing.
    const float rate = Math::Clamp01(GetLocalElapsed() / length);
    if (presetCurve == PresetCurve::Custom) return curve.Evaluate(rate);
    // The preset's number is used directly as the algorithm's, so the two enums have to keep the
    // same order.
    return MathV::RATE(static_cast<MathV::Alg>(ToInt(presetCurve)), rate);
}

void Partition::Describe(Type<Partition>& type) { type.Field("time", &Partition::time).Field("idx", &Partition::idx); }

void CinemaPartition::Describe(Type<CinemaPartition>& type) { type.Field("partition", &CinemaPartition::partition); }

// Without marks the eased rate is spread over the whole spline. With marks the curve plays no
// part, and each span runs at an even pace. Take 3 segments, a length of 5 s and marks (0 s, 0),
// (2 s, 1), (3 s, 2): 1 s gives 0.5, 2.5 s gives 1.5, and 4 s, in the last span up to the length,
// gives 2.5.
float CinemaPartition::CalcCatmullRate(int cntTotal) const {
    if (partition.empty()) return static_cast<float>(cntTotal) * CalcRateClamped();

    const float t = GetLocalElapsedClamped();
    float startTime = 0, endTime = partition.front().time;
    float startIdx = 0, endIdx = static_cast<float>(partition.front().idx);
    for (const Partition& mark : partition) {
        // Stops at the first mark not yet passed, so the marks have to be in order of time.
        if (!(mark.time < t)) break;
        startTime = mark.time;
        startIdx = static_cast<float>(mark.idx);
        // A span runs to the mark that stands at the segment after its own, as the authoring tool lays them out.
        const int64_t closing = static_cast<int64_t>(mark.idx) + 1;
        // The segment number serves as a position in the list, so the mark for segment n has to
        // stand at position n. The sum is made in 64 bits so that the largest index cannot
        // overflow.
        if (closing >= 0 && closing < static_cast<int64_t>(partition.size())) {
            endTime = partition[closing].time;
            endIdx = static_cast<float>(partition[closing].idx);
        } else {
            endTime = length;
            endIdx = static_cast<float>(cntTotal);
        }
    }
    // A span of no length, such as a first one closed by a mark at 0 s, is over as soon as it opens.
    const float spanSeconds = endTime - startTime;
    const float through = spanSeconds > 0 ? Math::Clamp01((t - startTime) / spanSeconds) : 1;
    return startIdx + (endIdx - startIdx) * through;
}

void Codec<Catmull3>::Read(const Node& node, Catmull3& value, LinkReader&) {
    const std::vector<Node>& items = node.Items();
    if (items.size() != 4) node.Fail("a spline segment is its four coefficient vectors");
    value = {ReadPlain<Vector3>(items[0]), ReadPlain<Vector3>(items[1]), ReadPlain<Vector3>(items[2]),
             ReadPlain<Vector3>(items[3])};
}

Node Codec<Catmull3>::Write(const Catmull3& value, LinkWriter&) {
    return Node::List({WritePlain(value.c1), WritePlain(value.c2), WritePlain(value.c3), WritePlain(value.c4)});
}

// "Show#2" is split into the object's path "Show" and the number 2, which picks the second
// animator on it. Without a '#' the number stays 1. An empty node clears the value; a number that
// is malformed or out of range fails the node.
void Codec<Ref<CinemaAnimator>>::Read(const Node& node, Ref<CinemaAnimator>& value, LinkReader& links) {
    if (node.IsNull()) {
        value = {};
        return;
    }
    std::string path = node.AsText();
    int ordinal = 1;
    if (const size_t mark = path.rfind('#'); mark != std::string::npos) {
        const char* digits = path.data() + mark + 1;
        const char* end = path.data() + path.size();
        // Parsing has to reach the end of the text, so "#2x" and a bare "#" are both refused.
        if (const auto [last, fault] = std::from_chars(digits, end, ordinal); fault != std::errc() || last != end)
            node.Fail("an animator's link ends in '#' and its number on the object");
        path.resize(mark);
    }
    const auto isObject = [](const Object& object) { return dynamic_cast<const SceneObject*>(&object) != nullptr; };
    Node objectLink(path);
    objectLink.PlaceAt(node);
    const auto object = Ref<SceneObject>::FromId(links.Follow(objectLink, isObject, typeid(SceneObject)));
    if (!object) node.Fail(fmt::format("'{}' leads to no object", path));
    const std::vector<Ref<CinemaAnimator>> animators = object->GetComponents<CinemaAnimator>();
    if (ordinal < 1 || ordinal > static_cast<int>(animators.size()))
        node.Fail(fmt::format("{} has no CinemaAnimator #{}", object->Path(), ordinal));
    value = animators[ordinal - 1];
}

Node Codec<Ref<CinemaAnimator>>::Write(Ref<CinemaAnimator> value, LinkWriter& links) {
    if (!value) return links.Link(value.Id());
    const Node link = links.Link(value->Owner().Id());
    const std::vector<Ref<CinemaAnimator>> animators = value->Owner()->GetComponents<CinemaAnimator>();
    const auto ordinal = std::ranges::find(animators, value) - animators.begin() + 1;
    // The first animator gets the plain link, matching Read's default of 1. A null link is passed
    // on as it is, since it has no path to extend.
    return link.IsNull() || ordinal == 1 ? link : Node(fmt::format("{}#{}", link.AsText(), ordinal));
}
