#pragma once

#include <vector>

#include "engine/math/Shapes.h"

class TrackBuilder;

/// The road's cross-section at one place.
struct Station {
    /// So many metres right of the middle along the banked surface, and above it.
    Vector3 At(float right, float above = 0) const { return middle + across * right + Vector3::Up * above; }

    Vector3 middle;  ///< Between the fences.
    Vector3 ahead;
    Vector3 across;
    float halfWidth = 0;  ///< To either fence.
    float leftEdge = 0, rightEdge = 0;
    float curvature = 0;  ///< 1 / radius; positive in a right-hand bend.
    bool inAir = false;
    bool inTunnel = false;

    bool InBend() const;
};

/// A track's road at even steps, for all that is built along it or must keep off it. It outlives the builder.
class Route {
public:
    static constexpr float stepMetres = 3;
    /// How far beyond the fences a tunnel's hill reaches.
    static constexpr float tunnelHillMetres = 22;

    explicit Route(const TrackBuilder& road);

    int Count() const { return static_cast<int>(stations.size()); }
    /// Wraps round the lap.
    const Station& operator[](int index) const { return stations[(index % Count() + Count()) % Count()]; }
    const Station& Nearest(Vector3 place) const;
    /// Metres over the ground to the nearest fence or tunnel hill; negative within.
    float Clearance(Vector2 place) const;
    const Bounds& Extent() const { return extent; }

private:
    std::vector<Station> stations;
    Bounds extent;
};
