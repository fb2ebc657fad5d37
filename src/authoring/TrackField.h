#pragma once

#include <span>

#include "authoring/FieldPoint.h"
#include "authoring/TrackBrush.h"
#include "engine/render/Mesh.h"

class Clipboard;
class Guides;
class MeshRenderer;

/// The ground around a road: a grid of points that is generated to meet the road's edges, shaped and painted with
/// brushes, shown as square pieces, and exported as meshes split by the textures they need.
///
/// The grid's y is the world's z. Operations take local columns and rows; pieces are placed in absolute ones.
class TrackField : public Component {
public:
    static constexpr float UV_BY_DISTANCE = 0.04f;
    static constexpr float MAX_DISTANCE = 140;
    static constexpr float MAX_RECV_SHADOW_DISTANCE = 14;
    static constexpr float DISTANCE_BY_VX = 4;
    static constexpr float INIT_SOFT_RANGE = 140;
    static constexpr float PREFER_SOFT_RANGE = 9;
    static constexpr int MAX_VERTEX = 17;
    /// The six points that share a triangle with a point, and the eight around it.
    static constexpr std::array<int, 6> xScr{0, 1, 1, 0, -1, -1}, yScr{1, 1, 0, -1, -1, 0};
    static constexpr std::array<int, 8> xNear{-1, 0, 1, 1, 1, 0, -1, -1}, yNear{1, 1, 1, 0, -1, -1, -1, 0};

    /// A block of points; neighbours share their border.
    struct Piece {
        int xPitch, width, yPitch, height;
    };
    using Names = std::vector<std::string>;

    // The grid

    int I(int x, int y) const { return x + y * numWidth; }
    int X(int i) const { return i % numWidth; }
    int Y(int i) const { return i / numWidth; }
    bool VALID(int x, int y) const { return x >= 0 && x < numWidth && y >= 0 && y < numHeight; }
    bool VALID(int i) const { return i >= 1 && i < numWidth * numHeight; }
    Vector2 I2P(int idx) const { return I2P(X(idx), Y(idx)); }
    Vector2 I2P(int x, int y) const { return Vector2(x + MinX(), y + MinY()) * DISTANCE_BY_VX; }
    /// -1 outside the grid.
    int P2I(Vector2 p) const;
    int P2I_Clamped(Vector2 p) const;
    int MinX() const { return minmax[0]; }
    int MinY() const { return minmax[1]; }

    /// Replaces every point, so all painting is lost.
    void Build(bool doNotMakeMesh = false);

    // Pieces

    /// In rows, from the lowest coordinates.
    std::vector<Piece> Pieces() const;
    static std::string Param2Name(const Piece& piece);
    /// Rebuilds the pieces that hold a point of `collects`.
    Names Refresh();
    void Refresh(int idx);
    Names RefreshCast();
    /// Takes the last stroke's preview off its pieces, but for those named.
    void RestoreMesh(const Names& exclude = {});
    void RestoreCast(const Names& exclude = {});
    /// Shows the shadow flags as colours, or the paint again.
    void ColorToMesh(bool shadowType);
    /// True when another point was picked.
    bool DebugByPos(Vector2 pos);
    void OnDrawSelected(Guides& guides) const;

    // Strokes

    /// The point that the ray hits, twice, then the brush's outline on the ground. Empty when it hits nothing.
    static std::vector<Vector3> GetCursorPos(const Ray& ray, const TrackBrush& brush);
    /// A simulated stroke shows on the pieces and leaves the points as they were.
    void AdjustBrush(const TrackBrush& brush, bool simulate);
    void DrawHeight(const TrackBrush& brush, bool simulate);
    void DrawFlatten(const TrackBrush& brush, bool simulate);
    void DrawColor(const TrackBrush& brush, bool simulate);
    void DrawShadowCast(const TrackBrush& brush, bool simulate);
    void Collect(Vector2 p, float radius);

    // Export and paste

    void Export();
    static MaterialType _ColorsToType(Color a, Color b, Color c);
    /// Two-texture materials read their weights from the first two channels.
    static Color _convert_color(Color col, MaterialType material_type);
    void Paste(const Clipboard& c);

    std::vector<int> collects;
    Names lastSimulated;
    Ref<TrackBuilder> owner;
    bool debugMode = false;
    int debugX = 0, debugY = 0;
    int numWidth = 0, numHeight = 0;
    std::array<int, 4> minmax{};  ///< The first column and row, then the last.
    std::vector<FieldPoint> points;

private:
    /// What a kind of stroke changes, and how the pieces show it.
    struct StrokeKind;

    void _build_point();
    void _check_far();
    void _check_road();
    void BindToRoad(FieldPoint& point) const;
    bool BindBesideRoad(FieldPoint& point) const;
    template <class Test>
    bool AnyTriangleNeighbour(int index, Test test) const;
    bool IsNearFence(Vector3 position, float metres) const;
    void _mark_used();
    void _make_soft();
    void _make_recv_shadow();
    void _copy_to_origin();
    void _make_normal() { _make_normal(0, numWidth - 1, 0, numHeight - 1); }
    void _make_normal(int xMin, int xMax, int yMin, int yMax);

    FieldPoint& PointOf(const Piece& piece, int corner);
    void _clear_work_data();
    void GatherVertices(const Piece& piece, MaterialType material_type);
    void AddWorkTriangle(const Piece& piece, uint32_t a, uint32_t b, uint32_t c);
    void _remove_unused();
    Ref<MeshRenderer> ShowWork(const std::string& name, MaterialType material_type);
    void _build_mesh(const Piece& piece);
    void _build_mesh(const std::string& nameObj);
    void _build_mesh_by_type(const Piece& piece, MaterialType material_type);
    void BuildAllPieces();
    void _CastToMeshColor(Ref<SceneObject> tr) const;
    void _clear_mesh();
    std::vector<Piece> PiecesHolding(std::span<const int> indices) const;
    Names TakeLastSimulated(const Names& exclude);

    template <class Apply>
    void Stroke(const StrokeKind& kind, Vector2 centre, float radius, bool simulate, Apply apply);
    void RenewNormalsAround(const std::vector<int>& changed);

    MeshData work;
};
