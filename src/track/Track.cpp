/*
 * Finds places on the closed lap and the height of the road there. A world position is resolved by
 * the grid, whose cell is chosen by an approximate metre mark, or by a walk from a given sample.
 * `F` moves a position along the lap, first by jump table and then segment by segment. The lists,
 * tables and grid must have been built beforehand; nothing here changes them.
 */
#include "track/Track.h"

namespace {

constexpr float ShortJumpFromMetres = 30;
constexpr float LongJumpFromMetres = 60;
/// Tells apart stretches that pass over each other.
constexpr float CellHeightWeight = 100;

/// `ahead(k)` is how far the point lies in front of sample k's cross-section.
template <class Ahead>
void WalkToSegment(int count, int& idx, float& rate, Ahead ahead) {
    const auto next = [count](int sample) { return sample + 1 < count ? sample + 1 : 0; };
    float fromStart = ahead(idx);
    float fromEnd = ahead(next(idx));
    const bool backwards = fromStart < 0;
    // The first test fixes the direction, and each step measures one new sample. The step limit
    // ends the walk after a lap when no segment fits.
    for (int steps = 0; steps < count && (backwards ? fromStart < 0 : fromEnd > 0); ++steps) {
        if (backwards) {
            idx = (idx > 0 ? idx : count) - 1;
            fromEnd = std::exchange(fromStart, ahead(idx));
        } else {
            idx = next(idx);
            fromStart = std::exchange(fromEnd, ahead(next(idx)));
        }
    }
    if (fromStart < 0 || fromEnd > 0) {
        Log::Error("TRK_BY_POS error!");
        rate = backwards ? 1 : 0;
    } else {
        // A point 3 m past the start and 1 m short of the end gives 3 / (3 + 1) = 0.75. Two zeros
        // give 0 instead of a division by zero.
        rate = fromStart > fromEnd ? fromStart / (fromStart - fromEnd) : 0;
    }
}

}  // namespace

float Grid::Sample(const std::vector<float>& nodes, Vector3 pos) const {
    const Vector2 local = (pos.XZ() - offsetGrid) / Track::GRID_SIZE;
    // Stopping at the last node but one keeps the neighbours in range. The fractions are not
    // clamped, so the slope of the outermost square goes on beyond the lattice.
    const int column = Math::Clamp(Math::TruncateToInt(local.x), 0, sizeX - 2);
    const int row = Math::Clamp(Math::TruncateToInt(local.y), 0, sizeY - 2);
    const int node = column + row * sizeX;
    const float up = local.y - static_cast<float>(row);
    return Math::LerpUnclamped(Math::LerpUnclamped(nodes[node], nodes[node + sizeX], up),
                               Math::LerpUnclamped(nodes[node + 1], nodes[node + 1 + sizeX], up),
                               local.x - static_cast<float>(column));
}

void Track::F(int& idx, float& rate, float forward) const {
    if (std::abs(forward) > total_distance) forward = std::fmod(forward, total_distance);
    // A jump may overshoot and leave a remainder of the other sign: 70 m takes the 100 m table and
    // walks about 30 m back.
    if (std::abs(forward) > ShortJumpFromMetres) forward -= JumpAlong(idx, rate, forward);

    float segment = distance[Next(idx)].x;
    if (forward > 0) {
        // Counts from the segment's start now. With 4 m segments, rate 0.5 and 7 m to go make 9 m:
        // two segments on, at rate 0.25.
        forward += segment * rate;
        float sum = segment;
        while (sum < forward) {
            idx = Next(idx);
            segment = distance[Next(idx)].x;
            sum += segment;
        }
        rate = (segment - (sum - forward)) / segment;
    } else if (forward < 0) {
        // Counts from the segment's end now. With 4 m segments, rate 0.25 and -3 m make -6 m: the
        // segment before, at rate 0.5.
        forward -= (1 - rate) * segment;
        float sum = -segment;
        while (forward < sum) {
            segment = distance[idx].x;
            idx = I(idx - 1);
            sum -= segment;
        }
        rate = (forward - sum) / segment;
    }
}

/// Skips most of a long walk by table, and says how many metres that covered.
float Track::JumpAlong(int& idx, float& rate, float forward) const {
    const bool isLong = std::abs(forward) > LongJumpFromMetres;
    const auto& table = forward > 0 ? (isLong ? forward100m : forward30m) : (isLong ? back100m : back30m);
    const float from = TD_SAFE(idx, rate);
    idx = table[idx];
    rate = 0;
    float to = TD_SAFE(idx);
    // The jump crossed the start line: on a 1000 m lap, from 980 to 12 is 32 m.
    if (forward > 0 && from > to) to += total_distance;
    if (forward < 0 && from < to) to -= total_distance;
    return to - from;
}

float Track::MeterNear(float meter, float reference) const {
    const float halfLap = total_distance * 0.5f;
    // On a 1000 m lap, 990 near 10 becomes -10, so the result may lie outside the lap.
    if (meter > reference + halfLap) return meter - total_distance;
    return meter < reference - halfLap ? meter + total_distance : meter;
}

const Grid& Track::CellAt(float meterAbout) const {
    return grid[Math::Clamp(Math::TruncateToInt(meterAbout / total_distance * NUM_GRID_F), 0, LAST_GRID)];
}

float Track::PositionIn(const Grid& cell, Vector3 pos) const {
    const float packed = cell.Sample(cell.idxTrk, pos);
    const auto count = static_cast<float>(Count());
    // Takes back the lap that `LiftAcrossSeam` added: of 1000 samples, 1005 is sample 5.
    return cell.mustClamp && packed >= count ? packed - count : packed;
}

float Track::TRK_BY_GRID(float meterAbout, Vector3 pos) const {
    const float packed = PositionIn(CellAt(meterAbout), pos);
    // Extrapolation off the road can leave the lap's range; then all cells are searched.
    if (packed >= 0 && packed < static_cast<float>(Count())) return packed;
    Log::Warning("TRK_BY_GRID use HEAVY METHOD");
    return TRK_BY_GRID_EDITOR(pos);
}

void Track::Locate(float meterAbout, Vector3 pos, int& idx, float& rate) const {
    const float packed = TRK_BY_GRID(meterAbout, pos);
    idx = static_cast<int>(packed);
    rate = packed - static_cast<float>(idx);
}

float Track::HEIGHT_BY_GRID(float meterAbout, Vector3 pos) const {
    const Grid& cell = CellAt(meterAbout);
    return cell.Sample(cell.height, pos);
}

int Track::CALC_IDX_GRID(Vector3 pos) const {
    int bestCell = 0;
    std::pair bestFit{true, Math::Infinity};
    for (int number = 0; number < NUM_GRID; ++number) {
        const Grid& cell = grid[number];
        const Vector2 local = pos.XZ() - cell.offsetGrid;
        const int middleColumn = cell.sizeX / 2;
        const int middleRow = cell.sizeY / 2;
        const float height = cell.height[middleColumn + cell.sizeY / 4 * cell.sizeX];
        const Vector3 offset(static_cast<float>(middleColumn) - local.x, (height - pos.y) * CellHeightWeight,
                             static_cast<float>(middleRow) - local.y);
        const bool outside = local.x < 0 || local.x > static_cast<float>(cell.sizeX) || local.y < 0 ||
                             local.y > static_cast<float>(cell.sizeY);
        // Pairs compare `outside` first, so a cell around the point beats those that are not,
        // however near. Among equals the distance decides, where 1 m of height weighs like 100 m
        // on the ground.
        if (const std::pair fit{outside, offset.SqrLength()}; fit < bestFit) {
            bestFit = fit;
            bestCell = number;
        }
    }
    return bestCell;
}

float Track::TRK_BY_GRID_EDITOR(Vector3 pos) const {
    // Far from the road even the best cell extrapolates past either end, and callers index with the result.
    const auto count = static_cast<float>(Count());
    const float wrapped = Math::Repeat(PositionIn(grid[CALC_IDX_GRID(pos)], pos), count);
    return wrapped < count ? wrapped : 0;
}

float Track::HEIGHT_BY_GRID_EDITOR(Vector3 pos) const {
    const Grid& cell = grid[CALC_IDX_GRID(pos)];
    return cell.Sample(cell.height, pos);
}

// Reads the flat copies, so `build_2d_data` must have run. The starting `idx` decides which of
// several fitting stretches is found.
void Track::TRK_BY_POS(int& idx, float& rate, Vector3 pos) const {
    WalkToSegment(Count(), idx, rate,
                  [&](int sample) { return Vector2::Dot(dirV2[sample], pos.XZ() - camline2[sample]); });
}

void Track::TRK_BY_POS_EDITOR(int& idx, float& rate, Vector3 pos) const {
    WalkToSegment(Count(), idx, rate, [&](int sample) {
        return Vector2::Dot(dirV[sample].XZ().Normalized(), pos.XZ() - camline[sample].XZ());
    });
}

float Track::HEIGHT_WORLD_UP(int idx, float rate, Vector3 pos) const {
    const Vector3 middle = C(idx, rate);
    const Vector2 offset = (pos - middle).XZ();
    Vector3 toFence = RF(idx, rate) - middle;
    if (Vector2::Dot(toFence.XZ(), offset) <= 0) toFence = LF(idx, rate) - middle;
    const float sqrWidth = toFence.XZ().SqrLength();
    // A fence 8 m out and 2 m higher lifts a point 4 m out by 1 m. The height of `pos` itself has
    // no effect.
    return sqrWidth > 0 ? middle.y + toFence.y * Vector2::Dot(toFence.XZ(), offset) / sqrWidth : middle.y;
}

// Unlike `HEIGHT_WORLD_UP`, this uses one tilt for both sides, and `pos.y` counts in the
// projection. `idx` must already be wrapped.
float Track::HEIGHT(int idx, float rate, Vector3 pos) const {
    const Vector3 middle = C_SAFE(idx, rate);
    const Vector3 across = Between(dirH, idx, rate);
    return middle.y + across.y * Vector3::Dot(across, pos - middle);
}
