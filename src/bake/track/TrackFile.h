#pragma once

#include "authoring/TrackPoint.h"
#include "bake/BakeStep.h"
#include "engine/scene/Reflection.h"

/// A track as its author wrote it, over the theme that it names. docs/add-a-track.md describes both files.
class TrackFile {
public:
    explicit TrackFile(BakeJob& job);

    /// The track's own value, else its theme's; null when neither has one.
    const Node* Find(std::string_view key) const;
    const Node& At(std::string_view key) const;
    /// The track's list, then its themes'.
    std::vector<Node> All(std::string_view key) const;

    /// With their markers and racing lines. Throws `SourceError` on a loop that is open or too short.
    std::vector<TrackPoint> Points() const;
    /// A point position within the lap.
    float Position(const Node& value) const;

    const std::string name;

private:
    void MarkRanges(std::vector<TrackPoint>& points, std::string_view key, float TrackPoint::* start,
                    float TrackPoint::* end) const;

    /// The track, its theme, the theme of that, and so on.
    std::vector<Node> layers;
};

/// "TrackOctopus", or "TrackOctopus(Night)".
std::string TrackSceneName(std::string_view track, bool night);
