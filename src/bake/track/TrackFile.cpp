/*
 * Reads a track's settings as a stack of layers, the track first and its themes behind it, and
 * turns its point list into checked track points. Single values come from the first layer that has
 * them, while lists are joined across the layers. Points() reads the entries, checks the loop,
 * marks tunnels and bridges, and lays the racing line last, which relies on the loop having passed
 * the check. Mistakes are reported through Fail on the node that holds them.
 */
#include "bake/track/TrackFile.h"

#include "authoring/TrackBuilder.h"

namespace {

constexpr size_t fewestPoints = 4;
/// Beyond this the curve swings wide and is sampled too coarsely.
constexpr float longestSegmentMetres = 200;
constexpr float shortestSegmentMetres = 1;
/// A rolling start alone covers about half of this.
constexpr float shortestLapMetres = 500;
constexpr int strongestJump = 15;
constexpr int usualLanes = 2;
constexpr float usualVergeMetres = 2;

void CheckKeys(const Node& file) {
    file.AllowOnly({"theme",  "points",  "tunnels", "bridges", "photo",  "offroad", "sun",    "ambient", "skies",
                    "haze",   "cubemap", "road",    "colors",  "ground", "hills",   "gorge",  "sea",     "horizon",
                    "clouds", "barrier", "fences",  "scatter", "props",  "decals",  "events", "strokes", "start"});
}

TrackPoint ReadPoint(const Node& entry) {
    entry.AllowOnly({"at", "bank", "jump", "jumpBack", "lanes", "verge"});
    TrackPoint point(ReadValue<Vector3>(entry.At("at")));
    point.angle = ValueOr(entry, "bank", 0);
    point.jumpRate = ValueOr<uint8_t>(entry, "jump", 0);
    // A jump without a "jumpBack" counts the same in both directions, so the limit below is tested
    // on the larger of the two.
    point.jumpRateReverse = ValueOr(entry, "jumpBack", point.jumpRate);
    if (std::max(point.jumpRate, point.jumpRateReverse) > strongestJump) entry.Fail("a jump is at most 15");
    const auto lanes = ValueOr(entry, "lanes", std::array{usualLanes, usualLanes});
    if (std::min(lanes[0], lanes[1]) < 1) entry.Fail("the road needs a lane on each side");
    point.left = lanes[0];
    point.right = lanes[1];
    const Vector2 verge = ValueOr(entry, "verge", Vector2::One * usualVergeMetres);
    point.leftFence = verge.x;
    point.rightFence = verge.y;
    return point;
}

void CheckLoop(const std::vector<TrackPoint>& points, const Node& source) {
    if (points.size() < fewestPoints) source.Fail("the track is too short: it needs four points");
    float lap = 0;
    // The last point is measured against the first, which closes the loop. Entries and points
    // share their index, so a failure names the entry whose segment is wrong.
    for (size_t i = 0; i < points.size(); ++i) {
        const float metres = Vector3::Distance(points[i].center, points[(i + 1) % points.size()].center);
        const Node& entry = source.Items()[i];
        // Written as a negation so that a distance that is not a number fails as well.
        if (!(metres <= longestSegmentMetres))
            entry.Fail(fmt::format("the track is open: the next point is {:.0f} m away", metres));
        if (metres < shortestSegmentMetres) entry.Fail("the next point is at the same place");
        lap += metres;
    }
    if (lap < shortestLapMetres) source.Fail(fmt::format("the track is too short: {:.0f} m", lap));
}

/// Pulls a line through the road's middle towards the least bending, within the lanes.
void LayRacingLine(std::vector<TrackPoint>& points) {
    constexpr int rounds = 200;
    constexpr float pull = 0.3f, widestNav = 0.33f;  // any wider, and AI cars drift into the barriers
    const int count = std::ssize(points);
    // Adding count once is enough for offsets down to -count. The line below reaches back two
    // points, which the minimum of four points covers.
    const auto wrapped = [count](int i) { return (i + count) % count; };
    // The level vector from the road's middle to the right fence, square to the line between both
    // neighbours. Its length is the lanes' width plus the verge, so a navigator of 0.33 means a
    // third of the way to that fence, and a negative one leads to the other side.
    const auto toFence = [&](int i) {
        const Vector3 ahead = (points[wrapped(i + 1)].center - points[wrapped(i - 1)].center).WithY(0).Normalized();
        return Vector3(ahead.z, 0, -ahead.x) * (TrackBuilder::LINE_WIDTH * points[i].right + points[i].rightFence);
    };
    const auto onLine = [&](int i) {
        return points[wrapped(i)].center + toFence(wrapped(i)) * points[wrapped(i)].navigator;
    };
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < count; ++i) {
            // The place where this point would bend the line least, given two neighbours on each
            // side. On an even curve it is the point itself: neighbours at heights 4, 1, 1 and 4
            // around 0 give ((1 + 1) * 4 - 4 - 4) / 6 = 0, so steady bends are left alone and
            // uneven ones are smoothed.
            const Vector3 smooth = ((onLine(i - 1) + onLine(i + 1)) * 4 - onLine(i - 2) - onLine(i + 2)) / 6;
            // Points may move only across the road, so the wish is projected onto toFence.
            // Dividing by the squared length turns metres into a share of the way to the fence,
            // the unit of navigator.
            const float shift = Vector3::Dot(smooth - onLine(i), toFence(i)) / toFence(i).SqrLength();
            // Updated in place: the next point already sees this one moved. Taking 0.3 of the
            // shift at a time approaches the smooth line gradually over the rounds.
            points[i].navigator = Math::Clamp(points[i].navigator + shift * pull, -widestNav, widestNav);
        }
    }
    for (int i = 0; TrackPoint & point : points) {
        point.navigatorReverse = point.navigator;
        // The increment makes the index that of the following point, and wraps the last one to the
        // first. The half value is thus the mean of a segment's two ends.
        point.navigatorHalf = point.navigatorRevHalf = (point.navigator + points[wrapped(++i)].navigator) / 2;
    }
}

}  // namespace

TrackFile::TrackFile(BakeJob& job) : name(job.SourceStem()), layers{job.ReadYaml(job.Source())} {
    constexpr size_t mostLayers = 8;
    // The pointer leads into the last layer, and push_back may move the layers, so it is looked up
    // afresh each time round. A theme that leads back to itself would never end this loop; the
    // limit of eight layers stops it.
    while (const Node* theme = layers.back().Find("theme")) {
        const std::vector<std::string> files = job.Files("content/tracks/themes", "/_" + theme->AsText() + ".yaml");
        if (files.empty()) theme->Fail(fmt::format("there is no theme '{}'", theme->AsText()));
        if (layers.size() == mostLayers) theme->Fail("the theme is built on itself");
        layers.push_back(job.ReadYaml(files[0]));
    }
    std::ranges::for_each(layers, CheckKeys);
}

const Node* TrackFile::Find(std::string_view key) const {
    for (const Node& layer : layers)
        if (const Node* value = layer.Find(key)) return value;
    return nullptr;
}

// A key that no layer has is asked of the track's own node, so the outcome concerns the track's
// file and not a theme's.
const Node& TrackFile::At(std::string_view key) const { return Find(key) ? *Find(key) : layers[0].At(key); }

std::vector<Node> TrackFile::All(std::string_view key) const {
    std::vector<Node> all;
    for (const Node& layer : layers)
        if (const Node* list = layer.Find(key)) std::ranges::copy(list->Items(), std::back_inserter(all));
    return all;
}

float TrackFile::Position(const Node& value) const {
    // With 40 points, 12.5 lies halfway between points 12 and 13, and -1.5 counts back from the
    // end to 38.5. Both 40 and -40 are refused.
    const float count = At("points").Items().size(), position = value.AsFloat();
    if (!(std::abs(position) < count)) value.Fail(fmt::format("the track has only {} points", count));
    return position < 0 ? position + count : position;
}

std::vector<TrackPoint> TrackFile::Points() const {
    std::vector<TrackPoint> points;
    for (const Node& entry : At("points").Items()) points.push_back(ReadPoint(entry));
    CheckLoop(points, At("points"));
    MarkRanges(points, "tunnels", &TrackPoint::tunnelStart, &TrackPoint::tunnelEnd);
    MarkRanges(points, "bridges", &TrackPoint::airStart, &TrackPoint::airEnd);
    LayRacingLine(points);
    return points;
}

void TrackFile::MarkRanges(std::vector<TrackPoint>& points, std::string_view key, float TrackPoint::* start,
                           float TrackPoint::* end) const {
    // A marker at rate 0 is none, and one after a segment's last sample is never met.
    constexpr float earliestRate = 0.01f, latestRate = 0.8f;
    const auto mark = [&](const Node& value, float TrackPoint::* marker) {
        const float position = Position(value);
        // The whole part picks the segment and the fraction becomes the rate: 12.5 marks point 12
        // at 0.5, 12 marks it at 0.01, and 12.9 is drawn back to 0.8.
        points.at(static_cast<size_t>(position)).*marker =
            Math::Clamp(position - std::floor(position), earliestRate, latestRate);
    };
    for (const Node& range : All(key)) {
        if (range.Items().size() != 2) range.Fail("expected [from, to]");
        mark(range.Items()[0], start);
        mark(range.Items()[1], end);
    }
}

std::string TrackSceneName(std::string_view track, bool night) {
    return fmt::format("Track{}{}", track, night ? "(Night)" : "");
}
