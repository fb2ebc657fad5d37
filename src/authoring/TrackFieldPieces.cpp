/*
 * Turns the grid of field points into child objects with meshes, at most one per piece while
 * editing, and brings those meshes up to date when points change. A build gathers a piece's points
 * into the shared buffer `work`, adds the triangles that survive, drops spare vertices and copies
 * the result into an object found by the piece's name, so two builds must not overlap. Normals
 * have to be renewed beforehand, because vertices copy them. Shadow flags are shown by recolouring
 * finished meshes, which a rebuild undoes. Export replaces the editing pieces with meshes split by
 * material.
 */
#include "authoring/TrackField.h"

#include <set>

#include "authoring/Clipboard.h"
#include "authoring/Guides.h"
#include "authoring/MeshEditing.h"
#include "authoring/TrackBuilder.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "wire/MathV.h"

namespace {

// Pieces start 16 points apart but hold up to 17, so neighbours both contain the border row or
// column.
constexpr int cellsPerPiece = TrackField::MAX_VERTEX - 1;

/// Visits each cell with the numbers of its corners within the piece.
template <class Visit>
void ForEachCell(const TrackField::Piece& piece, Visit visit) {
    for (int row = 0; row + 1 < piece.height; ++row) {
        for (int column = 0; column + 1 < piece.width; ++column) {
            // In a piece 17 wide, the cell at column 2, row 1 has corners 19 and 20 below, 36 and
            // 37 above.
            const uint32_t bottomLeft = column + row * piece.width, topLeft = bottomLeft + piece.width;
            visit(topLeft, topLeft + 1, bottomLeft, bottomLeft + 1);
        }
    }
}

}  // namespace

std::vector<TrackField::Piece> TrackField::Pieces() const {
    const auto [minX, minY, maxX, maxY] = minmax;
    std::vector<Piece> pieces;
    // Stopping before the last column and row avoids pieces without cells. Columns 0 to 40 give
    // pieces at 0, 16 and 32 with widths 17, 17 and 9; columns 0 to 32 give just two.
    for (int y = minY; y < maxY; y += cellsPerPiece)
        for (int x = minX; x < maxX; x += cellsPerPiece)
            pieces.push_back({x, std::min(MAX_VERTEX, maxX - x + 1), y, std::min(MAX_VERTEX, maxY - y + 1)});
    return pieces;
}

// The name doubles as a key: ShowWork finds the object by it and _build_mesh parses it back, so
// both depend on this format.
std::string TrackField::Param2Name(const Piece& piece) {
    return fmt::format("{},{},{},{}", piece.xPitch, piece.width, piece.yPitch, piece.height);
}

// Corners run row by row, and the absolute pitch is made local first. With MinX() -20, xPitch -4
// and width 17, corner 18 is local column 16 + 1 = 17.
FieldPoint& TrackField::PointOf(const Piece& piece, int corner) {
    return points[I(piece.xPitch - MinX() + corner % piece.width, piece.yPitch - MinY() + corner / piece.width)];
}

void TrackField::_clear_work_data() {
    work.Clear();
    // AddWorkTriangle writes to the first submesh unchecked, so it must exist after the clear.
    work.subMeshes.resize(1);
}

// Adds every corner, even invalid ones, so that vertex numbers equal corner numbers while
// triangles are being added.
void TrackField::GatherVertices(const Piece& piece, MaterialType material_type) {
    _clear_work_data();
    for (int corner = 0; corner < piece.width * piece.height; ++corner) {
        const FieldPoint& point = PointOf(piece, corner);
        work.positions.push_back(point.position);
        work.normals.push_back(point.normal);
        work.colors.push_back(_convert_color(point.color, material_type));
        // Taken from the world position, so the texture runs on across piece borders and repeats
        // every 25 units (25 * 0.04 = 1).
        work.uv[0].push_back(point.position.XZ() * UV_BY_DISTANCE);
    }
}

void TrackField::AddWorkTriangle(const Piece& piece, uint32_t a, uint32_t b, uint32_t c) {
    if (PointOf(piece, a).invalidePos && PointOf(piece, b).invalidePos && PointOf(piece, c).invalidePos) return;
    work.subMeshes[0].insert(work.subMeshes[0].end(), {a, b, c});
}

void TrackField::_remove_unused() { RemoveUnusedVertices(work); }

// Layer and material are set on creation only; an object that is found keeps its own and just gets
// new geometry.
Ref<MeshRenderer> TrackField::ShowWork(const std::string& name, MaterialType material_type) {
    Ref<SceneObject> object = Owner()->Find(name);
    if (!object) {
        object = SceneObject::Create(name);
        object->SetParent(Owner(), true);
        object->SetLayer(TrackBuilder::fieldLayer);
        const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(owner->Owner()->GetComponentInChildren<TrackBrush>()->GetMaterial(material_type));
        renderer->castShadows = false;
        renderer->SetMesh(std::make_shared<Mesh>(MeshData(), name));
    }
    const Ref<MeshRenderer> renderer = object->GetComponent<MeshRenderer>();
    // Writes into the existing mesh, so a collider that shares it stays attached to the right one.
    // Tangents are worked out on the mesh's copy, not on `work`.
    MathV::CalcTangent(renderer->SharedMesh()->Edit() = work);
    return renderer;
}

void TrackField::_build_mesh(const Piece& piece) {
    GatherVertices(piece, MaterialType::RGB);
    ForEachCell(piece, [&](uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight) {
        const auto isValid = [&](uint32_t corner) { return !PointOf(piece, corner).invalidePos; };
        // With a lone valid corner on the usual diagonal, both triangles would reach over the road.
        if (isValid(topLeft) || isValid(bottomRight) || isValid(bottomLeft) == isValid(topRight)) {
            AddWorkTriangle(piece, topLeft, topRight, bottomLeft);
            AddWorkTriangle(piece, bottomLeft, topRight, bottomRight);
        } else if (isValid(bottomLeft)) {
            AddWorkTriangle(piece, topLeft, bottomRight, bottomLeft);
            // Building changes the points too: this corner is cut off, so DrawFlatten leaves it
            // out of its averages and DebugByPos does not pick it.
            PointOf(piece, topRight).used = false;
        } else {
            AddWorkTriangle(piece, topLeft, topRight, bottomRight);
            PointOf(piece, bottomLeft).used = false;
        }
    });
    // Has to follow the last triangle, since corner numbers need not match vertices afterwards.
    _remove_unused();
    if (work.positions.empty()) return;
    const Ref<MeshRenderer> renderer = ShowWork(Param2Name(piece), MaterialType::RGB);
    // The collider shares the shown mesh, so the cursor's ray meets the ground as displayed,
    // previews included.
    renderer->Owner()->GetOrAddComponent<MeshCollider>()->mesh = renderer->SharedMesh();
}

void TrackField::_build_mesh(const std::string& nameObj) {
    Piece piece{};
    if (std::sscanf(nameObj.c_str(), "%d,%d,%d,%d", &piece.xPitch, &piece.width, &piece.yPitch, &piece.height) == 4)
        _build_mesh(piece);
}

void TrackField::BuildAllPieces() {
    _make_normal();
    _clear_mesh();
    ColorToMesh(false);
}

void TrackField::_clear_mesh() {
    for (const Ref<SceneObject> child : Owner()->Children()) DestroyImmediate(child);
}

/// A point on a shared border belongs to the piece that begins there.
std::vector<TrackField::Piece> TrackField::PiecesHolding(std::span<const int> indices) const {
    std::set<std::pair<int, int>> blocks;
    // Local column 20, row 5 falls in block (1, 0), the piece whose xPitch is MinX() + 16. The set
    // makes many points in one block cost one rebuild.
    for (const int index : indices) blocks.emplace(X(index) / cellsPerPiece, Y(index) / cellsPerPiece);
    std::vector<Piece> pieces = Pieces();
    std::erase_if(pieces, [&](const Piece& piece) {
        return !blocks.contains({(piece.xPitch - MinX()) / cellsPerPiece, (piece.yPitch - MinY()) / cellsPerPiece});
    });
    return pieces;
}

TrackField::Names TrackField::Refresh() {
    Names names;
    for (const Piece& piece : PiecesHolding(collects)) {
        _build_mesh(piece);
        names.push_back(Param2Name(piece));
    }
    return names;
}

void TrackField::Refresh(int idx) {
    for (const Piece& piece : PiecesHolding({&idx, 1})) _build_mesh(piece);
}

TrackField::Names TrackField::RefreshCast() {
    Names names;
    for (const Piece& piece : PiecesHolding(collects))
        _CastToMeshColor(Owner()->Find(names.emplace_back(Param2Name(piece))));
    return names;
}

// Hands over the list and empties it, so excluded names are forgotten too and a second call finds
// nothing to restore.
TrackField::Names TrackField::TakeLastSimulated(const Names& exclude) {
    std::erase_if(lastSimulated, [&](const std::string& name) { return std::ranges::count(exclude, name) > 0; });
    return std::exchange(lastSimulated, {});
}

void TrackField::RestoreMesh(const Names& exclude) {
    for (const std::string& name : TakeLastSimulated(exclude)) _build_mesh(name);
}

void TrackField::RestoreCast(const Names& exclude) {
    for (const std::string& name : TakeLastSimulated(exclude)) _CastToMeshColor(Owner()->Find(name));
}

void TrackField::ColorToMesh(bool shadowType) {
    if (!shadowType) {
        for (const Piece& piece : Pieces()) _build_mesh(piece);
        return;
    }
    for (const Ref<SceneObject> child : Owner()->Children()) _CastToMeshColor(child);
    Log::Info("{} of receive shadow found", std::ranges::count_if(points, &FieldPoint::recvShadow));
}

void TrackField::_CastToMeshColor(Ref<SceneObject> tr) const {
    if (!tr) return;
    MeshData& data = tr->GetComponent<MeshRenderer>()->SharedMesh()->Edit();
    int receivers = 0;
    for (size_t vertex = 0; vertex < data.positions.size(); ++vertex) {
        // Vertices have lost their corner numbers by now, so the point is looked up by ground
        // position; clamping keeps the index inside the grid.
        const FieldPoint& point = points[P2I_Clamped(data.positions[vertex].XZ())];
        // Red means no cast flag and yellow a caster, while a receiver has alpha 0.5. Both flags
        // together give {1, 1, 0, 0.5}.
        data.colors[vertex] = {1, point.castShadow ? 1.f : 0.f, 0, point.recvShadow ? 0.5f : 1};
        receivers += point.recvShadow;
    }
    Log::Info("Count of Recv Shadow({}) is {}", tr->Name(), receivers);
}

// Searches the 17 by 17 block around the position for the nearest used point that is a magnet or
// has a ratePrefer above 0. Without one, the last pick stays and the result is false.
bool TrackField::DebugByPos(Vector2 pos) {
    constexpr int reach = 8;
    const int middle = P2I(pos);
    if (middle < 0) return false;
    const std::pair before(debugX, debugY);
    float closest = std::numeric_limits<float>::max();
    for (int y = Y(middle) - reach; y <= Y(middle) + reach; ++y) {
        for (int x = X(middle) - reach; x <= X(middle) + reach; ++x) {
            if (!VALID(x, y)) continue;
            const FieldPoint& point = points[I(x, y)];
            const float sqrDistance = (point.position.XZ() - pos).SqrLength();
            if (!point.used || !(point.ratePrefer > 0 || point.magnet) || sqrDistance >= closest) continue;
            closest = sqrDistance;
            debugX = x;
            debugY = y;
        }
    }
    return before != std::pair(debugX, debugY);
}

void TrackField::OnDrawSelected(Guides& guides) const {
    if (!debugMode) return;
    for (int index = 0; index < std::ssize(points); ++index) {
        const FieldPoint& point = points[index];
        if (index == I(debugX, debugY))
            guides.AddIcon(point.position, "IconSmallGreenLight");
        else if (!point.used)
            guides.AddIcon(point.position, "IconSmallGreenDn");
        else if (point.innerFence)
            guides.AddIcon(point.position, point.innerRoad ? "IconSmallPurple" : "IconSmallBlue");
        if (!point.innerFence) continue;
        // Starts at the point's place in the regular grid, at its present height, so the length
        // shows how far it has shifted sideways.
        guides.AddLine({I2P(index).x, point.position.y, I2P(index).y}, point.position, Color::White);
        guides.AddLine(point.posRoadCenter, point.position, Color::Red);
    }
}

void TrackField::Export() {
    _clear_mesh();
    _make_normal();
    for (const Piece& piece : Pieces())
        for (int type = 0; type < ToInt(MaterialType::Max); ++type) _build_mesh_by_type(piece, MaterialType(type));
}

void TrackField::_build_mesh_by_type(const Piece& piece, MaterialType material_type) {
    GatherVertices(piece, material_type);
    const auto addIfOurs = [&](uint32_t a, uint32_t b, uint32_t c) {
        // Tests the points' own colours, because `work.colors` may have had its channels moved. A
        // triangle has a single type, so it lands in one mesh.
        if (_ColorsToType(PointOf(piece, a).color, PointOf(piece, b).color, PointOf(piece, c).color) == material_type)
            AddWorkTriangle(piece, a, b, c);
    };
    ForEachCell(piece, [&](uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight) {
        addIfOurs(topLeft, topRight, bottomLeft);
        addIfOurs(bottomLeft, topRight, bottomRight);
    });
    _remove_unused();
    if (work.positions.empty()) return;

    const Ref<MeshRenderer> renderer = ShowWork(Param2Name(piece) + ',' + EnumName(material_type), material_type);
    // Reset so that the |= below starts from false. One flagged corner of the piece sets the whole
    // mesh, even if none of its triangles use that corner.
    renderer->receiveShadows = renderer->castShadows = false;
    for (int corner = 0; corner < piece.width * piece.height; ++corner) {
        renderer->receiveShadows |= PointOf(piece, corner).recvShadow;
        renderer->castShadows |= PointOf(piece, corner).castShadow;
    }
}

MaterialType TrackField::_ColorsToType(Color a, Color b, Color c) {
    using enum MaterialType;
    constexpr MaterialType byChannels[] = {None, R, G, RG, B, RB, GB, RGB};
    const auto has = [&](float Color::* channel) { return a.*channel > 0 || b.*channel > 0 || c.*channel > 0; };
    // The channels form a number, red 1, green 2, blue 4: red at one corner and blue at another
    // give 5, which is RB.
    const MaterialType opaque = byChannels[has(&Color::r) + 2 * has(&Color::g) + 4 * has(&Color::b)];
    if (!has(&Color::a) || opaque == None) return None;
    // The sum works only while R is 0 and the types with A follow the order of the opaque ones.
    // Alphas 1, 1 and 0.5 choose the A type.
    return std::min({a.a, b.a, c.a}) < 1 ? MaterialType(ToInt(opaque) + ToInt(RA)) : opaque;
}

Color TrackField::_convert_color(Color col, MaterialType material_type) {
    using enum MaterialType;
    // Weights {0.3, 0, 0.7} become {0.3, 0.7, 0}. RG is already in place and falls through.
    if (material_type == RB || material_type == RBA) return {col.r, col.b, 0, col.a};
    if (material_type == GB || material_type == GBA) return {col.g, col.b, 0, col.a};
    return col;
}

void TrackField::Paste(const Clipboard& c) {
    if (c.fields.empty()) return;
    const auto [minX, minY, maxX, maxY] = c.minmax;
    for (int index = 0; FieldPoint & target : points) {
        // Both grids are matched by absolute columns and rows, and points beyond the copied area
        // read its nearest border. With copied columns -10 to 10, column 14 reads column 10, at
        // offset 20.
        const int x = Math::Clamp(X(index) + MinX(), minX, maxX), y = Math::Clamp(Y(index) + MinY(), minY, maxY);
        const FieldPoint& source = c.fields.at(x - minX + c.numWidth * (y - minY));
        target.color = source.color;
        target.castShadow = source.castShadow;
        // A moved source gives its whole position, even to a magnet; an unmoved one gives just its
        // height, and a magnet refuses that.
        if (source.moved && source.position != target.position) {
            target.position = source.position;
            target.moved = true;
        } else if (!source.moved && !target.magnet) {
            target.MoveHeightTo(source.position.y);
        }
        // A `continue` above would skip this and pair later points with the wrong source.
        ++index;
    }
    BuildAllPieces();
}
