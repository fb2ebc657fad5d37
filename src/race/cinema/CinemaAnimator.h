#pragma once

#include <vector>

#include "engine/core/Enum.h"
#include "engine/math/Curve.h"
#include "engine/scene/Codec.h"
#include "engine/scene/Component.h"
#include "wire/MathV.h"

class CinemaMaker;

/// How an animator eases across its window; `Custom` reads its own curve.
NAMED_ENUM(PresetCurve, int32_t, Linear, Increase, Decrease, Bounce, Custom);

/// One piece of a cut-scene's timeline: it poses something for the maker's time, over its window of the timeline.
class CinemaAnimator : public Component {
public:
    static void Describe(Type<CinemaAnimator>& type);

    /// The maker calls it each frame, in the order of its list.
    virtual void Simulate() = 0;

    /// Seconds since the window opened: negative before it.
    float GetLocalElapsed() const;
    /// The same, within the window.
    float GetLocalElapsedClamped() const;
    /// How far through its window, eased by its curve: 0 before, 1 after.
    float CalcRateClamped() const;

    Ref<CinemaMaker> _maker;
    float globalStartTime = 0;
    float length = 1;
    PresetCurve presetCurve = PresetCurve::Linear;
    Curve curve;
};

/// A mark on a spline's window: by this local time the spline has reached the start of that segment.
struct Partition {
    static void Describe(Type<Partition>& type);

    float time = 0;
    int32_t idx = 0;
};

/// An animator that runs along a spline, at a pace that its marks may set span by span.
class CinemaPartition : public CinemaAnimator {
public:
    static void Describe(Type<CinemaPartition>& type);

    /// Where along a spline of that many segments, from 0 to `cntTotal`.
    float CalcCatmullRate(int cntTotal) const;

    std::vector<Partition> partition;
};

/// A spline segment is written as its four coefficient vectors, as the authoring tool fits them.
template <>
struct Codec<Catmull3> : CopiedAsIs<Catmull3> {
    static void Read(const Node& node, Catmull3& value, LinkReader& links);
    static Node Write(const Catmull3& value, LinkWriter& links);
};

/// An object may carry several animators (a show car its path and the properties that play on it), and a plain link
/// names only the first, so a link to an animator may end in "#n" for the n-th on its object.
template <>
struct Codec<Ref<CinemaAnimator>> {
    static void Read(const Node& node, Ref<CinemaAnimator>& value, LinkReader& links);
    static Node Write(Ref<CinemaAnimator> value, LinkWriter& links);
    static void Copy(Ref<CinemaAnimator> from, Ref<CinemaAnimator>& to, const LinkMap& map) {
        to = Ref<CinemaAnimator>::FromId(map(from.Id()));
    }
};
