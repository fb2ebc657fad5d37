/*
 * Samples the builder's road once into evenly spaced stations and answers every later question
 * from them. Curvature follows in a second pass, since it compares stations on both sides. Lookups
 * by place go through the whole lap.
 */
#include "bake/track/Route.h"

#include "authoring/TrackBuilder.h"

namespace {

// As curvature the limit is about 0.0059, a turn of some 10 degrees over the 30 m it is measured
// on.
constexpr float widestBendMetres = 170;
/// Curvature is measured over several stations, so that it does not flicker from one control point to the next.
constexpr int curvatureReach = 5;

Station StationAt(const TrackBuilder& road, int idx, float rate) {
    Station station{
        .middle = road.M(idx, rate), .ahead = road.V(idx, rate).Normalized(), .across = road.H(idx, rate).Normalized()};
    station.halfWidth = Vector3::Distance(station.middle, road.RF(idx, rate));
    // Signed metres along `across`, as Station::At takes them, so an edge left of the middle is
    // negative.
    station.leftEdge = Vector3::Dot(road.L(idx, rate) - station.middle, station.across);
    station.rightEdge = Vector3::Dot(road.R(idx, rate) - station.middle, station.across);
    station.inAir = road.A(idx) || road.A(idx + 1);
    station.inTunnel = road.TN(idx, rate) == 1;
    return station;
}

}  // namespace

bool Station::InBend() const { return std::abs(curvature) > 1 / widestBendMetres; }

Route::Route(const TrackBuilder& road) {
    const float lap = road.distance.back().y + road.distance[0].x;
    // A lap of 1000 m gives 2 * 167 = 334 stations, 2.99 m apart.
    const int count = 2 * Math::RoundToInt(lap / stepMetres / 2);  // even, so that stripes meet at the line
    int idx = 0;
    float rate = 0;
    for (int i = 0; i < count; ++i) {
        // The metres only grow, so idx can go on from where the previous station left it.
        const float meter = lap * i / count;
        while (idx + 1 < road.Count() && road.TD(idx + 1) <= meter) ++idx;
        rate = (meter - road.TD(idx)) / road.D(idx + 1);
        extent.Include(stations.emplace_back(StationAt(road, idx, rate)).middle);
    }
    // The index wraps, so station 0 already needs the fifth from last. Flattening the directions
    // keeps slopes out of the angle.
    for (int i = 0; i < count; ++i) {
        const Vector3 before = (*this)[i - curvatureReach].ahead.WithY(0),
                      after = (*this)[i + curvatureReach].ahead.WithY(0);
        stations[i].curvature =
            Vector3::SignedAngle(before, after, Vector3::Up) * Math::DegToRad / (2 * curvatureReach * stepMetres);
    }
}

const Station& Route::Nearest(Vector3 place) const {
    // A tie goes to the earlier station; there has to be at least one.
    return *std::ranges::min_element(stations, {},
                                     [place](const Station& station) { return (station.middle - place).SqrLength(); });
}

float Route::Clearance(Vector2 place) const {
    float least = Math::Infinity;
    for (const Station& station : stations) {
        // With a half width of 8 m a tunnel takes up 30 m, so a place 40 m from its middle is 10 m
        // clear of it.
        const float taken = station.halfWidth + (station.inTunnel ? tunnelHillMetres : 0);
        const float sqrDistance = (station.middle.XZ() - place).SqrLength();
        if (sqrDistance < (least + taken) * (least + taken)) least = std::sqrt(sqrDistance) - taken;
    }
    return least;
}
