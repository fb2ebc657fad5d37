#pragma once

#include <functional>

#include "track/Track.h"

/// Small tracks for tests, benchmarks and fuzzers, exported the way real ones are.
namespace TestTrack {

inline constexpr float RoadHalfWidth = 9;
inline constexpr float FenceHalfWidth = 10;

/// A closed road, as functions of the share of the lap.
struct Shape {
    std::function<Vector3(float)> center;
    int samples = 100;
    /// Forward strength in the high four bits, reverse in the low.
    std::function<uint8_t(float)> jump = [](float) { return 0; };
    float banking = 0;  ///< Degrees by which the right side is raised.
};

/// Level, and driven anticlockwise from the +x axis.
inline Shape Circle(float metres, int samples = 100) {
    const float radius = metres / (2 * Math::Pi);
    return {[radius](float share) {
                return Vector3(std::cos(share * 2 * Math::Pi), 0, std::sin(share * 2 * Math::Pi)) * radius;
            },
            samples};
}

/// About 1100 m of bends both ways, over a hill, with a hump that is a jump in either direction.
inline Shape Course() {
    static constexpr float JumpAt = 0.72f;
    static constexpr float HumpShare = 0.03f;
    return {[](float share) {
                const float angle = share * 2 * Math::Pi;
                const float radius = 160 + 50 * std::cos(2 * angle) + 12 * std::sin(3 * angle);
                const float hump = std::max(0.f, 1 - std::abs(share - JumpAt) / HumpShare);
                return Vector3(radius * std::cos(angle), 6 * std::sin(angle) + 2 * hump, radius * std::sin(angle));
            },
            300, [](float share) { return std::abs(share - JumpAt) < HumpShare ? 0xab : 0; }, 3};
}

/// Fills the lists as a road builder does.
inline void Sample(const Shape& shape, Track& road) {
    const float step = 1.f / static_cast<float>(shape.samples);
    float metres = 0;
    for (int i = 0; i < shape.samples; ++i) {
        const float share = static_cast<float>(i) * step;
        const Vector3 point = shape.center(share);
        const Vector3 before = shape.center(i == 0 ? 1 - step : share - step);
        const Vector3 ahead = (shape.center(share + step) - before).Normalized();
        const Vector3 across =
            Quaternion::AngleAxis(shape.banking, ahead) * Vector3::Cross(Vector3::Up, ahead).Normalized();
        if (i > 0) metres += Vector3::Distance(before, point);

        road.center.push_back(point);
        road.dirV.push_back(ahead);
        road.left.push_back(point - across * RoadHalfWidth);
        road.right.push_back(point + across * RoadHalfWidth);
        road.leftFence.push_back(point - across * FenceHalfWidth);
        road.rightFence.push_back(point + across * FenceHalfWidth);
        road.distance.emplace_back(Vector3::Distance(before, point), metres);
        road.jumpRates.push_back(shape.jump(share));
    }
    for (auto* derived : {&road.camline, &road.dirH, &road.dirU}) derived->resize(shape.samples);
    for (auto* rates : {&road.navRates, &road.navRevRates, &road.tunnelRates}) rates->resize(shape.samples);
}

/// Becomes `Track::single`. It is disabled, so it loads no race scene and has no direction yet.
inline Ref<Track> Export(const Shape& shape) {
    Track road;
    Sample(shape, road);
    const Ref<Track> track = SceneObject::Create("_Track")->AddComponent<Track>();
    track->SetEnabled(false);
    track->CopyFromBuilder(road);
    track->BuildGrid();
    return track;
}

/// Ready to be driven on.
inline Ref<Track> Build(const Shape& shape, bool reverse = false) {
    const Ref<Track> track = Export(shape);
    track->ChooseDirection(reverse);
    return track;
}

}  // namespace TestTrack
