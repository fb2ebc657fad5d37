#pragma once

#include <span>

#include "authoring/TrackFence.h"
#include "authoring/TrackPoint.h"
#include "track/Track.h"

class Guides;
class TrackBrush;
struct MeshData;

/// Turns a closed loop of control points into a track: the per-sample lists of `Track`, the road's meshes, fences,
/// colliders and light probes, and at last the scene that the game loads. Its object stays at the origin.
///
/// A rate runs from 0 to 1 between a control point and the next; a point position is their index plus that rate.
class TrackBuilder : public Track {
public:
    NESTED_ENUM(ShowGround, int32_t, withShadow, withTransparent, RevealType, ShadowType);

    static constexpr int CHECK_RATE = 50;  ///< Candidates for samples in each segment.
    static constexpr float CHECK_PART = 0.02f;
    static constexpr float LINE_WIDTH = 4.5f;
    static constexpr float TUNNEL_DISTANCE = 48;
    static constexpr float ROAD_DETAIL_UV = 0.2f;
    static constexpr int VERTEX_PIECE = 16;  ///< Cross-sections in a piece of road.
    static constexpr float MIN_DOT = 0.9999f;
    static constexpr float REDUCE_ROAD_U = 0.027f;
    static constexpr float SIDE_WIDTH = 0.45f;
    static constexpr float U_BY_WIDTH = 1.f / 18;
    static constexpr float LIGHT_PROBE_UP = 7;
    static constexpr float LIGHT_PROBE_DOWN = -1;
    static constexpr std::array<Vector3, 4> FIRST_POINT{{{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}}};
    static constexpr int roadLayer = 8, fieldLayer = 9, fenceLayer = 10;

    // Editing

    /// Does not rebuild the road.
    void AddPoint(int cursor);
    void RemovePoint(int cursor);
    void LoadRHMap(std::vector<TrackPoint> new_points);
    /// Does not rebuild the road.
    void AdjustHeight(float ratio);
    Ref<SceneObject> _pivot();

    void SetSkybox(MaterialPtr material);
    void SetAmbientSingle(Color color);
    void SetAmbientNight(Color color);
    void SetShiness(float value);
    void SetShinessColor(Color color);
    void SetRoadTexScale(float vByDistance);
    /// False when that is the mode already.
    bool SetShowGround(ShowGround type);

    void OnDrawSelected(Guides& guides) const;

    // The curve through the control points

    int PointCount() const { return static_cast<int>(points.size()); }
    int IDX(int idx) const { return idx < 0 ? idx + PointCount() : idx % PointCount(); }
    Vector3 CENTER(int idx) const { return Point(idx).center; }
    Vector3 CENTER(int idx, float rate) const;
    Vector3 DIR(int idx) const { return Point(idx).dirForce; }
    /// Turns evenly from one point's direction to the next one's.
    Vector3 DIR(int idx, float rate) const;
    Vector3 DIR_REAL(int idx, float rate) const;
    float ANGLE(int idx, float rate) const { return Eased(&TrackPoint::angle, idx, rate); }
    float LEFT(int idx, float rate) const { return Eased(&TrackPoint::left, idx, rate); }
    float RIGHT(int idx, float rate) const { return Eased(&TrackPoint::right, idx, rate); }
    float L_FENCE(int idx, float rate) const { return Eased(&TrackPoint::leftFence, idx, rate); }
    float R_FENCE(int idx, float rate) const { return Eased(&TrackPoint::rightFence, idx, rate); }
    float L_FENCE(float rate) const { return L_FENCE(Math::FloorToInt(rate), rate - std::floor(rate)); }
    float R_FENCE(float rate) const { return R_FENCE(Math::FloorToInt(rate), rate - std::floor(rate)); }
    float NAV(int idx, float rate) const;
    float NAV_REV(int idx, float rate) const;
    /// The centre and the two fence lines at a point position.
    void UtilCenterLeftRight(float rate, Vector3& c, Vector3& l, Vector3& r) const;
    Vector3 FencePoint(float position, bool isRight) const;
    /// The point position `limit` metres further along a fence line.
    float UtilRateByMeter(float rate, float limit, bool isRight) const;

    // The sampled road

    void BuildRoad();
    /// Whether a sample lies in an airborne range.
    bool A(int idx) const { return inAirs[I(idx)]; }
    bool A(int idx, float rate) const { return A(rate < 0.5f ? idx : idx + 1); }
    /// The sample position whose cross-section passes through a ground point. `idx` may be -1.
    void CalcRateByPos(Vector2 pPlane, int& idx, float& rate, bool& isRight) const;
    /// Of the road between the fences; elsewhere of the first collider below, or 0.
    float GetHeightForEditor(Vector3 pos) const;

    // Fences, colliders and probes

    /// Throws `std::invalid_argument` on a fence whose pieces or spacing have no length.
    void BuildFence(bool rebuild);
    void BuildFence(int idx, bool rebuild);
    static void SwapTriangle(std::span<uint32_t> tri);
    void BuildCollider();
    void ClearCollider();
    static void BuildCollider(Ref<SceneObject> root, std::string_view includeName);
    static void ClearCollider(Ref<SceneObject> root, std::string_view includeName);
    static Ref<SceneObject> GetCheckTarget(Ref<SceneObject> root, std::string_view includeName);
    void BuildLightProbeGroup(bool justClear) const;

    // Export

    /// Turns the active scene into the one that the game loads, and destroys this builder.
    void Export();
    static void DeleteObj();
    static void DeleteObj(Ref<SceneObject> root);
    static void SetStatic(Ref<SceneObject> root);

    float V_BY_DISTANCE = 1.f / 90;
    std::vector<TrackPoint> points;
    std::vector<TrackFence> fences;
    MaterialPtr matRoadCloned;
    MaterialPtr matRoad;
    Ref<SceneObject> trRoad;

    bool workFence = false;
    bool showTrackLine = true;
    ShowGround showGroundType = ShowGround::withShadow;
    bool nightMode = false;
    int fenceCursor = 0;

    int cntChildRoad = 0;
    int cntVertices = 0;
    int cntTriangles = 0;  ///< Counts indices.
    std::vector<bool> inAirs;
    std::vector<Vector2> widthLine;  ///< Metres of road to the left and to the right of each sample.

private:
    /// A builder never becomes `Track::single` and starts no race.
    void OnCreate() override;
    void OnBegin() override {}

    const TrackPoint& Point(int idx) const { return points[IDX(idx)]; }
    static float Ease(float from, float to, float rate);
    template <class V>
    float Eased(V TrackPoint::* attribute, int idx, float rate) const {
        return Ease(Point(idx).*attribute, Point(idx + 1).*attribute, rate);
    }
    /// The unit vector from the left edge of the banked road to the right.
    Vector3 Across(int idx, float rate) const;
    Ref<TrackBrush> Brush() const;
    void DrawCenterLine(Guides& guides) const;
    void DrawFence(Guides& guides, const TrackFence& fence) const;

    bool _IsStartInTunnel() const;
    bool _IsStartInAir() const;
    void _FillDir();
    void _FillRoad(int idx, float rate);
    void _BuildRoad(int idx);
    void _FinalizeBuildRoad();
    void RampTunnelLight(int anchor, int step);
    void _BuildMesh();
    void AddCrossSection(MeshData& piece, int sample, float v) const;
    void EmitRoadPiece(MeshData& piece);

    Quaternion PieceOrientation(float position, bool isRight) const;
    MeshPtr BendAlongFence(const Mesh& straight, float from, bool isRight) const;
    void PlaceCap(const TrackFence& f, Ref<SceneObject> group, Ref<SceneObject> model, const std::string& name,
                  float position) const;
    int _BuildFenceContinuous(const TrackFence& f, Ref<SceneObject> group) const;
    int _BuildFenceBlock(const TrackFence& f, Ref<SceneObject> group) const;

    void ExportOwnGroups();
    void ExportTrack() const;

    Ref<SceneObject> pivot;
    bool firstCheck = false;
    bool inTunnel = false;
    bool inAir = false;
    float total_meter = 0;
    Vector3 lastAdd;
    Vector3 lastDir = Vector3::Forward;
};

/// "Fence07": the name of a fence's group, and of a piece within it.
std::string FenceName(int number);
