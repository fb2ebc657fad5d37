#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

/// One cell of a track's spatial index: a lattice of nodes one metre apart over a fiftieth of the lap.
struct Grid {
    /// Interpolates `idxTrk` or `height` under a point, and extrapolates beyond the lattice.
    float Sample(const std::vector<float>& nodes, Vector3 pos) const;

    int idxStart = 0;
    int idxEnd = 0;
    bool mustClamp = false;  ///< The cell spans the lap's seam: positions just past it carry the sample count added.
    int sizeX = 0;
    int sizeY = 0;
    Vector2 offsetGrid;
    Vector2 distGrid;
    std::vector<float> idxTrk;  ///< Packed track positions.
    std::vector<float> height;
};

/// A closed race track: parallel lists with one entry for each sample of the centre line, and a grid that finds the
/// place of a world position in constant time.
///
/// A track position is a sample index and a rate towards the next sample; packed into one float it is their sum.
/// Accessors wrap their index, and their `_SAFE` forms trust it to lie in 0..N-1. A reversed race mirrors every list
/// once at the start, so all other code knows one direction only.
class Track : public Component {
public:
    static constexpr int NUM_GRID = 50;
    static constexpr int LAST_GRID = NUM_GRID - 1;
    static constexpr float NUM_GRID_F = NUM_GRID;
    static constexpr float CONTAIN_OVER_METER = 5;
    static constexpr float GRID_SIZE = 1;

    static void Describe(Type<Track>& type);
    static inline Ref<Track> single;

    int Count() const { return static_cast<int>(center.size()); }
    /// Wraps an index of -N or more.
    int I(int idx) const { return idx < 0 ? idx + Count() : idx < Count() ? idx : idx % Count(); }

    // Centre line, camera line and best line

    Vector3 C(int idx) const { return center[I(idx)]; }
    Vector3 C(int idx, float rate) const { return Between(center, I(idx), rate); }
    Vector3 C_SAFE(int idx) const { return center[idx]; }
    Vector3 C_SAFE(int idx, float rate) const { return Between(center, idx, rate); }
    Vector3 M(int idx) const { return camline[I(idx)]; }
    Vector3 M(int idx, float rate) const { return Between(camline, I(idx), rate); }
    Vector3 M_SAFE(int idx) const { return camline[idx]; }
    Vector3 M_SAFE(int idx, float rate) const { return Between(camline, idx, rate); }
    Vector2 M2(int idx) const { return camline2[I(idx)]; }
    Vector2 M2(int idx, float rate) const { return Between(camline2, I(idx), rate); }
    Vector3 B(int idx) const { return best[I(idx)]; }
    Vector3 B(int idx, float rate) const { return Between(best, I(idx), rate); }

    // Forward, across and up; not of unit length between samples

    Vector3 V(int idx) const { return dirV[I(idx)]; }
    Vector3 V(int idx, float rate) const { return Between(dirV, I(idx), rate); }
    Vector3 V_SAFE(int idx) const { return dirV[idx]; }
    Vector3 V_SAFE(int idx, float rate) const { return Between(dirV, idx, rate); }
    Vector2 V2(int idx) const { return dirV2[I(idx)]; }
    Vector2 V2(int idx, float rate) const { return Between(dirV2, I(idx), rate); }
    Vector3 H(int idx) const { return dirH[I(idx)]; }
    Vector3 H(int idx, float rate) const { return Between(dirH, I(idx), rate); }
    Vector3 U(int idx) const { return dirU[I(idx)]; }
    Vector3 U(int idx, float rate) const { return Between(dirU, I(idx), rate); }
    Vector3 U_SAFE(int idx) const { return dirU[idx]; }
    Vector3 U_SAFE(int idx, float rate) const { return Between(dirU, idx, rate); }

    // Road edges, fences and the fences' directions

    Vector3 L(int idx) const { return left[I(idx)]; }
    Vector3 L(int idx, float rate) const { return Between(left, I(idx), rate); }
    Vector3 L_SAFE(int idx) const { return left[idx]; }
    Vector3 L_SAFE(int idx, float rate) const { return Between(left, idx, rate); }
    Vector3 R(int idx) const { return right[I(idx)]; }
    Vector3 R(int idx, float rate) const { return Between(right, I(idx), rate); }
    Vector3 R_SAFE(int idx) const { return right[idx]; }
    Vector3 R_SAFE(int idx, float rate) const { return Between(right, idx, rate); }
    Vector3 LF(int idx) const { return leftFence[I(idx)]; }
    Vector3 LF(int idx, float rate) const { return Between(leftFence, I(idx), rate); }
    Vector3 LF_SAFE(int idx) const { return leftFence[idx]; }
    Vector3 LF_SAFE(int idx, float rate) const { return Between(leftFence, idx, rate); }
    Vector3 RF(int idx) const { return rightFence[I(idx)]; }
    Vector3 RF(int idx, float rate) const { return Between(rightFence, I(idx), rate); }
    Vector3 RF_SAFE(int idx) const { return rightFence[idx]; }
    Vector3 RF_SAFE(int idx, float rate) const { return Between(rightFence, idx, rate); }
    Vector3 VLF(int idx) const { return dirLFence[I(idx)]; }
    Vector3 VLF(int idx, float rate) const { return Between(dirLFence, I(idx), rate); }
    Vector3 VLF_SAFE(int idx) const { return dirLFence[idx]; }
    Vector3 VLF_SAFE(int idx, float rate) const { return Between(dirLFence, idx, rate); }
    Vector3 VRF(int idx) const { return dirRFence[I(idx)]; }
    Vector3 VRF(int idx, float rate) const { return Between(dirRFence, I(idx), rate); }
    Vector3 VRF_SAFE(int idx) const { return dirRFence[idx]; }
    Vector3 VRF_SAFE(int idx, float rate) const { return Between(dirRFence, idx, rate); }

    // Jump strength, tunnel rate, the length of the segment that ends at a sample, and metres from the start line

    uint8_t J(int idx) const { return jumpRates[I(idx)]; }
    uint8_t J_SAFE(int idx) const { return jumpRates[idx]; }
    float TN(int idx, float rate) const { return Math::Lerp(tunnelRates[I(idx)], tunnelRates[I(idx + 1)], rate); }
    float D(int idx) const { return distance[I(idx)].x; }
    float D(int idx, float rate) const { return Math::Lerp(D(idx), D(idx + 1), rate); }
    float TD(int idx) const { return distance[I(idx)].y; }
    float TD(int idx, float rate) const { return TD_SAFE(I(idx), rate); }
    float TD_SAFE(int idx) const { return distance[idx].y; }
    float TD_SAFE(int idx, float rate) const { return distance[idx].y + Math::Clamp01(rate) * distance[Next(idx)].x; }

    // Moving and locating

    /// Moves a track position by so many metres, backwards when negative.
    void F(int& idx, float& rate, float forward) const;
    /// `meter` moved by a lap where that brings it within half a lap of `reference`.
    float MeterNear(float meter, float reference) const;

    /// The packed position under `pos`, always from 0 up to N. `meterAbout` only chooses the cell.
    float TRK_BY_GRID(float meterAbout, Vector3 pos) const;
    /// The same, unpacked.
    void Locate(float meterAbout, Vector3 pos, int& idx, float& rate) const;
    float HEIGHT_BY_GRID(float meterAbout, Vector3 pos) const;
    /// Walks from sample `idx` to the segment that holds `pos`.
    void TRK_BY_POS(int& idx, float& rate, Vector3 pos) const;
    /// The height of the cross-section at a track position, which runs straight from the centre to each fence.
    float HEIGHT_WORLD_UP(int idx, float rate, Vector3 pos) const;
    /// The height of the tilted line through the centre.
    float HEIGHT(int idx, float rate, Vector3 pos) const;

    /// The cell that fits best, by a search of all.
    int CALC_IDX_GRID(Vector3 pos) const;
    float TRK_BY_GRID_EDITOR(Vector3 pos) const;
    float HEIGHT_BY_GRID_EDITOR(Vector3 pos) const;
    /// Needs no flat copies of the lists.
    void TRK_BY_POS_EDITOR(int& idx, float& rate, Vector3 pos) const;

    // Building

    void CopyFromBuilder(const Track& trk);
    void ConvertToRuntimeData();
    void ResetNavData();
    void BuildGrid();
    void build_2d_data();
    void ClearCached();

    /// Turns the stored lists into those of the direction driven. Once for each load.
    void ChooseDirection(bool reverse);

    std::vector<Vector3> center;
    std::vector<Vector3> camline;  ///< Midway between the fences.
    std::vector<Vector3> best, bestReverse;
    std::vector<Vector3> left, right;
    std::vector<Vector3> leftFence, rightFence;
    std::vector<Vector3> dirLFence, dirRFence;
    std::vector<Vector3> dirV, dirH, dirU;
    std::vector<Vector2> distance;   ///< x: metres from the sample before; y: metres from sample 0.
    std::vector<uint8_t> jumpRates;  ///< As stored: forward strength in the high four bits, reverse in the low.
    std::vector<float> tunnelRates;
    std::vector<float> navRates, navRevRates;  ///< The best line, from -1 (left fence) to 1; empty in a race.
    std::vector<int16_t> forward30m, forward100m, back30m, back100m;
    std::vector<Vector2> camline2, dirV2;
    /// Not written to the scene: building it on load is faster than reading it.
    std::array<Grid, NUM_GRID> grid;

    float total_distance = 0;
    float startMeter = 0;
    float startMeterReverse = 0;
    bool offroad = false;

    Color ambientSingle{0.24f, 0.31f, 0.44f, 1};
    Color ambientNight{0.1f, 0.1f, 0.1f, 1};
    Color lightRainy{0.76f, 0.86f, 1, 1};
    float shiness = 0.5f;
    Color shinessColor = Color::Rgb(0x56513d);
    MaterialPtr sky, skyNight, skyRainy;
    TexturePtr cubemap, roadCubemapRainy;

    /// A ground position lies at (position + `miniOffset`) * `miniScale` map widths from the minimap's centre.
    float miniScale = 1;
    Vector2 miniOffset;

protected:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

private:
    int Next(int idx) const { return idx + 1 < Count() ? idx + 1 : (idx + 1) % Count(); }
    template <class T>
    T Between(const std::vector<T>& list, int idx, float rate) const {
        return T::LerpUnclamped(list[idx], list[Next(idx)], rate);
    }

    float JumpAlong(int& idx, float& rate, float forward) const;
    const Grid& CellAt(float meterAbout) const;
    float PositionIn(const Grid& cell, Vector3 pos) const;

    void AlignEdge(std::vector<Vector3>& edge, int idx) const;
    void KeepFenceForward(std::vector<Vector3>& fence, int idx, char side) const;
    void BuildJumpTables();
    Grid BuildCell(int number) const;
    void LiftAcrossSeam(Grid& cell) const;

    Routine StartRace();
    void _none_reverse();
    void _reverse();
    void ReverseGrid();
};
