#pragma once

#include <array>
#include <vector>

#include "authoring/FieldPoint.h"
#include "authoring/TrackFence.h"
#include "authoring/TrackPoint.h"
#include "engine/scene/Component.h"

class TrackField;

/// A copied piece of track: control points, fences and a rectangle of ground.
class Clipboard : public Component {
public:
    /// All of the field, with its builder's points and fences.
    void CopyFrom(const TrackField& field);

    std::vector<TrackPoint> points;
    std::vector<TrackFence> fences;
    int numWidth = 0, numHeight = 0;
    std::array<int, 4> minmax{};
    std::vector<FieldPoint> fields;
};

/// Saved points of a ground field; entry i of each list belongs to the same point.
class TrackGrBackup : public Component {
public:
    std::vector<int> idxs;
    std::vector<Vector3> poses;
    std::vector<Color> colors;
};
