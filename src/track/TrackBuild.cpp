/*
 * Turns a track's stored sample lists into what a race reads. `ConvertToRuntimeData` first
 * straightens the edges and fences, then derives directions, jump tables and best lines from them.
 * `BuildGrid` has to follow, because it measures its cells with the finished fences and centre
 * line, and it makes the flat copies before the first cell, since the walk that fills the cells
 * reads them.
 */
#include "track/Track.h"

namespace {

constexpr float ShortJumpMetres = 30;
constexpr float LongJumpMetres = 100;
/// A fence's direction at a sample is taken from this share of a segment before it to as much after it.
constexpr float FenceProbeRate = 0.01f;
/// A cell with positions in both of these shares of the lap spans the seam.
constexpr float LapStartShare = 0.3f;
constexpr float LapEndShare = 0.7f;

}  // namespace

void Track::CopyFromBuilder(const Track& trk) {
    for (const auto list : {&Track::center, &Track::camline, &Track::right, &Track::left, &Track::rightFence,
                            &Track::leftFence, &Track::dirV, &Track::dirH, &Track::dirU, &Track::best})
        this->*list = trk.*list;
    distance = trk.distance;
    jumpRates = trk.jumpRates;
    navRates = trk.navRates;
    navRevRates = trk.navRevRates;
    tunnelRates = trk.tunnelRates;
    // The segment that closes the lap is stored with sample 0: a last sample at 996 m plus 4 m
    // makes a lap of 1000 m. The list must not be empty.
    total_distance = distance.back().y + distance.front().x;

    offroad = trk.offroad;
    sky = trk.sky;
    skyRainy = trk.skyRainy;
    skyNight = trk.skyNight;
    cubemap = trk.cubemap;
    roadCubemapRainy = trk.roadCubemapRainy;
    ambientSingle = trk.ambientSingle;
    ambientNight = trk.ambientNight;
    lightRainy = trk.lightRainy;
    shinessColor = trk.shinessColor;
    shiness = trk.shiness;
    startMeter = trk.startMeter;
    startMeterReverse = trk.startMeterReverse;

    ConvertToRuntimeData();
    // Cleared only now, for `ResetNavData` has just read them; converting again without new rates
    // would throw there.
    navRates.clear();
    navRevRates.clear();
}

void Track::ConvertToRuntimeData() {
    for (int i = 0; i < Count(); ++i) {
        for (auto* edge : {&leftFence, &left, &right, &rightFence}) AlignEdge(*edge, i);
        KeepFenceForward(rightFence, i, 'R');
        KeepFenceForward(leftFence, i, 'L');
        // Needs both fences in their final place. These three lists are written by index, so they
        // must already have full length.
        camline[i] = (LF(i) + RF(i)) * 0.5f;
        dirH[i] = (RF(i) - LF(i)).Normalized();
        dirU[i] = Vector3::Cross(dirV[i], dirH[i]).Normalized();
    }
    dirRFence.clear();
    dirLFence.clear();
    // A second pass, because a fence's direction here also needs the next sample's point in its
    // final place.
    for (int i = 0; i < Count(); ++i) {
        dirRFence.push_back((RF(i, FenceProbeRate) - RF(i - 1, 1 - FenceProbeRate)).Normalized());
        dirLFence.push_back((LF(i, FenceProbeRate) - LF(i - 1, 1 - FenceProbeRate)).Normalized());
    }
    BuildJumpTables();
    ResetNavData();
}

/// Moves an edge point to where its line crosses the sample's cross-section.
void Track::AlignEdge(std::vector<Vector3>& edge, int idx) const {
    const auto ahead = [&](Vector3 point) { return Vector3::Dot(V(idx), point - C(idx)); };
    const auto edgeAhead = [&](int sample) { return ahead(edge[I(sample)]); };

    int end = idx;
    // Looks for the edge segment that crosses the section: forwards if this point lies behind it,
    // else backwards while points lie farther ahead than the centre line's next sample. Both walks
    // end within a lap.
    if (edgeAhead(end) < 0) {
        while (edgeAhead(end) < 0 && end < idx + Count()) ++end;
    } else {
        while (edgeAhead(end) >= 0 && edgeAhead(end) > ahead(C(end + 1)) && end > idx - Count() + 1) --end;
        if (edgeAhead(end) < 0) ++end;
    }
    const float before = edgeAhead(end - 1);
    const float after = edgeAhead(end);
    // With 1 m behind and 3 m in front the rate is 0.25. Equal distances give no crossing, so the
    // later point is taken.
    const float rate = after != before ? std::abs(before) / (after - before) : 1;
    edge[idx] = Vector3::Lerp(edge[I(end - 1)], edge[I(end)], rate);
}

/// The inside of a tight bend can fold back on itself.
void Track::KeepFenceForward(std::vector<Vector3>& fence, int idx, char side) const {
    const Vector3 previous = fence[I(idx - 1)];
    // A fence piece that runs against the driving direction shrinks to nothing, so neighbouring
    // samples may share a point.
    if (Vector3::Dot(V(idx), (fence[idx] - previous).Normalized()) >= 0) return;
    fence[idx] = previous;
    Log::Warning("Proofreading {} Problem({})", side, idx);
}

void Track::BuildJumpTables() {
    const auto fill = [this](int step, std::vector<int16_t>& shortJumps, std::vector<int16_t>& longJumps) {
        shortJumps.clear();
        longJumps.clear();
        for (int from = 0; from < Count(); ++from) {
            int sample = from;
            float sum = 0;
            const auto walkTo = [&](float metres) {
                do {
                    // A length belongs to the sample its segment ends at: the next one going
                    // forwards, the current one going backwards.
                    sum += D(step > 0 ? sample + 1 : sample);
                    sample = I(sample + step);
                } while (sum < metres && sample != from);
                return static_cast<int16_t>(sample);
            };
            // The long walk goes on from where the short one stopped, with the same sum, so their
            // order matters.
            shortJumps.push_back(walkTo(ShortJumpMetres));
            longJumps.push_back(walkTo(LongJumpMetres));
        }
    };
    fill(1, forward30m, forward100m);
    fill(-1, back30m, back100m);
}

void Track::ResetNavData() {
    const auto lineOf = [this](const std::vector<float>& rates) {
        std::vector<Vector3> line;
        // Rate -1 becomes 0, the left fence, and 0.5 becomes 0.75. Both rate lists need an entry
        // for each sample, or `at` throws.
        for (int i = 0; i < Count(); ++i) line.push_back(Vector3::Lerp(LF(i), RF(i), rates.at(i) * 0.5f + 0.5f));
        return line;
    };
    best = lineOf(navRates);
    bestReverse = lineOf(navRevRates);
}

void Track::build_2d_data() {
    dirV2.clear();
    camline2.clear();
    // Unit length makes the dot products in `TRK_BY_POS` metres along the ground.
    for (const Vector3 direction : dirV) dirV2.push_back(direction.XZ().Normalized());
    for (const Vector3 point : camline) camline2.push_back(point.XZ());
}

void Track::BuildGrid() {
    build_2d_data();
    for (int number = 0; number < NUM_GRID; ++number) grid[number] = BuildCell(number);
}

Grid Track::BuildCell(int number) const {
    // The overlap lets a slightly wrong metre mark still choose a cell that holds the place. On a
    // 1000 m lap, cell 0 runs from 995 to 25.
    float from = static_cast<float>(number) * total_distance / NUM_GRID_F - CONTAIN_OVER_METER;
    float to = static_cast<float>(number + 1) * total_distance / NUM_GRID_F + CONTAIN_OVER_METER;
    if (from < 0) from += total_distance;
    if (to > total_distance) to -= total_distance;

    Grid cell;
    // From the last sample at or before `from` to the first at or after `to`, where past the end
    // means sample 0. The searches need metres in rising order.
    cell.idxStart =
        I(static_cast<int>(std::ranges::upper_bound(distance, from, {}, &Vector2::y) - distance.begin()) - 1);
    cell.idxEnd = I(static_cast<int>(std::ranges::lower_bound(distance, to, {}, &Vector2::y) - distance.begin()));
    // Of 250 samples, from 248 to 6 is 8 segments.
    const int segments = I(cell.idxEnd - cell.idxStart);

    Vector2 lowest = LF(cell.idxStart).XZ();
    Vector2 highest = lowest;
    for (int sample = cell.idxStart; sample <= cell.idxStart + segments; ++sample) {
        for (const Vector2 corner : {LF(sample).XZ(), RF(sample).XZ()}) {
            lowest = Vector2::Min(lowest, corner);
            highest = Vector2::Max(highest, corner);
        }
    }
    cell.offsetGrid = lowest;
    cell.distGrid = highest - lowest;
    // An extent of 12.3 m needs 13 steps and so 14 nodes.
    cell.sizeX = Math::CeilToInt(cell.distGrid.x / GRID_SIZE) + 1;
    cell.sizeY = Math::CeilToInt(cell.distGrid.y / GRID_SIZE) + 1;

    const int middle = I(cell.idxStart + segments / 2);
    for (int row = 0; row < cell.sizeY; ++row) {
        for (int column = 0; column < cell.sizeX; ++column) {
            const Vector2 node = lowest + Vector2(static_cast<float>(column), static_cast<float>(row)) * GRID_SIZE;
            const Vector3 point(node.x, 0, node.y);
            // Each node's walk starts anew in the middle of this stretch, to find it rather than
            // another part of the lap nearby.
            int idx = middle;
            float rate = 0;
            TRK_BY_POS(idx, rate, point);
            cell.height.push_back(HEIGHT_WORLD_UP(idx, rate, point));
            cell.idxTrk.push_back(static_cast<float>(idx) + rate);
        }
    }
    LiftAcrossSeam(cell);
    return cell;
}

/// Makes positions rise past the sample count instead of dropping to 0, so that they can be interpolated.
void Track::LiftAcrossSeam(Grid& cell) const {
    const auto count = static_cast<float>(Count());
    const auto [lowest, highest] = std::ranges::minmax(cell.idxTrk);
    cell.mustClamp = lowest < count * LapStartShare && highest > count * LapEndShare;
    if (!cell.mustClamp) return;
    // Of 1000 samples, halfway between 998 and 2 would be 500; with 2 lifted to 1002 it is 1000,
    // which `PositionIn` turns into 0.
    for (float& packed : cell.idxTrk)
        if (packed < count * LapStartShare) packed += count;
}

// Keeps the jump tables, the flat copies and the grid. `Count()` is 0 afterwards, so the lists
// must be refilled before an accessor is used.
void Track::ClearCached() {
    for (auto* list : {&center, &camline, &best, &bestReverse, &right, &left, &rightFence, &leftFence, &dirRFence,
                       &dirLFence, &dirV, &dirH, &dirU})
        list->clear();
    distance.clear();
    navRates.clear();
    navRevRates.clear();
    tunnelRates.clear();
    jumpRates.clear();
}
