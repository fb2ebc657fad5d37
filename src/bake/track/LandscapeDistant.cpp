/*
 * Replaces the exported ground away from the road with a coarse grid made from the kept field
 * points, and pairs the fine tiles near the road with coarse versions of themselves.
 * AddDistantLand first sorts the exported meshes by tile, then fills the coarse meshes cell by
 * cell, and last shows them. Coordinates count field cells from the origin, so those below zero or
 * past the width lie outside the field. The points and clearances are only read here and have to
 * be filled beforehand.
 */
#include "bake/track/Landscape.h"

#include <map>

#include "authoring/TrackBuilder.h"
#include "bake/track/Route.h"
#include "bake/track/TrackFile.h"
#include "engine/render/DetailGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr float spacing = TrackField::DISTANCE_BY_VX;
// In cells of the field.
constexpr int tileCells = TrackField::MAX_VERTEX - 1, coarseCells = 4, blockCells = 5 * tileCells;
// Cells beyond the field's edge, each counted from that edge and not from the line before.
constexpr int outerSteps[] = {12, 40, 100, 220};
/// A tile keeps its fine meshes while it fills this share of the view's height: to about 200 m.
constexpr float fineDownTo = 0.27f;
constexpr float skirtMetres = 4;
/// Near the road the coarse land ducks, or it would show through.
constexpr float duckWithinMetres = 14, duckMetres = 0.7f;

/// The lines of the coarse grid along one axis: even over the field, then ever wider.
std::vector<int> CoarseLines(int pointCount) {
    // With 10 points the lines are -220, -100, -40, -12, 0, 4, 8, 9, 21, 49, 109 and 229. The loop
    // stops short of the last point, which is added by itself, so the grid ends exactly on the
    // field's edge and no line comes twice.
    std::vector<int> lines;
    for (const int step : outerSteps) lines.insert(lines.begin(), -step);
    for (int line = 0; line < pointCount - 1; line += coarseCells) lines.push_back(line);
    lines.push_back(pointCount - 1);
    for (const int step : outerSteps) lines.push_back(pointCount - 1 + step);
    return lines;
}

Ref<MeshRenderer> ShowLand(std::string name, Ref<SceneObject> parent, MeshData mesh, const MaterialPtr& material) {
    const Ref<MeshRenderer> renderer = SceneObject::Create(std::move(name), parent)->AddComponent<MeshRenderer>();
    renderer->Owner()->SetLayer(TrackBuilder::fieldLayer);
    renderer->SetMesh(std::make_shared<Mesh>(std::move(mesh)));
    renderer->SetSharedMaterial(material);
    renderer->castShadows = renderer->receiveShadows = false;
    // The probes hold the road's lamplight, which would light the whole sea from the one nearest to its middle.
    renderer->useLightProbes = false;
    return renderer;
}

}  // namespace

/// Only a tile that the road comes near is worth its fine meshes; the field covers those without a gap.
bool Landscape::IsFineTile(int x, int y) const {
    constexpr float nearRoadMetres = 30;
    // The points on both borders are read below, so a tile has to lie wholly in the grid; one cut
    // off by the far edge is never fine.
    if (x < 0 || y < 0 || x + tileCells >= width || y + tileCells >= height) return false;
    bool nearRoad = false;
    for (int row = y; row <= y + tileCells; ++row)
        for (int column = x; column <= x + tileCells; ++column)
            nearRoad |= clearances[IndexNear(column, row)] < nearRoadMetres;
    return nearRoad;
}

// Appends one vertex and returns its index. The coordinates may lie far outside the grid, so
// IndexNear has to turn them into a valid index. `drop` lowers only the position, so the foot of a
// skirt keeps the normal and colour of the ground above it.
uint32_t Landscape::AddCoarseVertex(MeshData& mesh, int x, int y, float drop) const {
    const auto heightAt = [&](int right, int up) { return points[IndexNear(x + right, y + up)].position.y; };
    float level = heightAt(0, 0);
    // The lowest of the 25 points within half a coarse cell sets the level before the extra 0.7 m,
    // as a wide triangle could otherwise stand above a dip between its corners.
    if (clearances[IndexNear(x, y)] < duckWithinMetres) {
        for (int up = -2; up <= 2; ++up)
            for (int right = -2; right <= 2; ++right) level = std::min(level, heightAt(right, up));
        level -= duckMetres;
    }
    const Vector2 place = origin + Vector2(x, y) * spacing;
    mesh.positions.emplace_back(place.x, level - drop, place.y);
    // The slope is taken over four cells, two to each side, hence the run of 4 * spacing. It uses
    // the heights before ducking, so the lowered strip by the road is not shaded as a ditch.
    mesh.normals.push_back(
        Vector3(heightAt(-2, 0) - heightAt(2, 0), 4 * spacing, heightAt(0, -2) - heightAt(0, 2)).Normalized());
    mesh.colors.push_back(points[IndexNear(x, y)].color);
    mesh.uv[0].push_back(place * TrackField::UV_BY_DISTANCE);
    return mesh.positions.size() - 1;
}

/// A skirt hangs from the sides that face a tile's border, and closes the crack towards a finer neighbour.
void Landscape::AddCoarseCell(MeshData& mesh, int x0, int y0, int x1, int y1, bool withSkirt) const {
    const std::pair<int, int> corners[] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    mesh.subMeshes.resize(1);
    const auto addQuad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {a, b, c, a, c, d});
    };
    // Each cell has its own four vertices in the order of `corners`, so side n runs from first + n
    // to first + (n + 1) % 4.
    const uint32_t first = mesh.positions.size();
    for (const auto [x, y] : corners) AddCoarseVertex(mesh, x, y, 0);
    addQuad(first, first + 1, first + 2, first + 3);
    for (uint32_t side = 0; side < 4 && withSkirt; ++side) {
        const auto [fromX, fromY] = corners[side];
        const auto [toX, toY] = corners[(side + 1) % 4];
        // A side with equal x is tested by its x, any other by its y. Only multiples of tileCells
        // are tile borders.
        if ((fromX == toX ? fromX : fromY) % tileCells != 0) continue;
        const uint32_t belowFrom = AddCoarseVertex(mesh, fromX, fromY, skirtMetres);
        addQuad(first + (side + 1) % 4, first + side, belowFrom, AddCoarseVertex(mesh, toX, toY, skirtMetres));
    }
}

void Landscape::AddDistantLand(Ref<SceneObject> exported, const MaterialPtr& material) const {
    using Corner = std::pair<int, int>;
    // Floors, because dividing whole numbers rounds towards zero: with 20 cells, -1 belongs to the
    // corner -20 and not to 0 inside the field.
    const auto cornerOf = [](int x, int y, int cells) {
        return Corner(Math::FloorToInt(float(x) / cells) * cells, Math::FloorToInt(float(y) / cells) * cells);
    };
    const auto isFine = [&](int x, int y) {
        return std::apply(std::bind_front(&Landscape::IsFineTile, this), cornerOf(x, y, tileCells));
    };

    std::map<Corner, std::vector<Ref<Renderer>>> fineMeshes;
    // This comes before any ShowLand, whose new objects below `exported` would be found here as
    // well. A mesh belongs to the tile that holds the middle of its bounds. Those are compared
    // with the field's origin directly, so the meshes need to be in the field's coordinates.
    for (const Ref<MeshRenderer> renderer : exported->GetComponentsInChildren<MeshRenderer>()) {
        const Vector2 cell = (renderer->SharedMesh()->LocalBounds().Center().XZ() - origin) / spacing;
        if (isFine(cell.x, cell.y))
            fineMeshes[cornerOf(cell.x, cell.y, tileCells)].push_back(renderer);
        else
            DestroyImmediate(renderer->Owner());
    }

    std::map<Corner, MeshData> tiles, blocks;
    const std::vector<int> columns = CoarseLines(width), rows = CoarseLines(height);
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
        for (size_t column = 0; column + 1 < columns.size(); ++column) {
            const int x = columns[column], y = rows[row], step = coarseCells;
            // A cell whose neighbour shares its fine tile passes too; AddCoarseCell then drops the
            // sides that are not on a border.
            const bool besideFine =
                isFine(x - step, y) || isFine(x + step, y) || isFine(x, y - step) || isFine(x, y + step);
            // The coarse cells of a fine tile are kept apart by tile, so that they can take turns
            // with its fine meshes. The rest are merged into blocks of 5 by 5 tiles, which get no
            // detail group.
            MeshData& mesh = isFine(x, y) ? tiles[cornerOf(x, y, tileCells)] : blocks[cornerOf(x, y, blockCells)];
            AddCoarseCell(mesh, x, y, columns[column + 1], rows[row + 1], besideFine);
        }
    }

    for (auto& [corner, mesh] : blocks) ShowLand("Land", exported, std::move(mesh), material);
    for (auto& [corner, mesh] : tiles) {
        const Ref<MeshRenderer> coarse =
            ShowLand(fmt::format("Far{},{}", corner.first, corner.second), exported, std::move(mesh), material);
        const Ref<DetailGroup> group = SceneObject::Create("Tile", exported)->AddComponent<DetailGroup>();
        group->Owner()->SetLocalPosition(coarse->SharedMesh()->LocalBounds().Center());
        group->SetSize(tileCells * spacing);
        // The coarse level goes down to a share of 0, so the tile does not vanish with distance. A
        // corner without exported meshes gets an empty fine list from the map.
        group->SetLevels({{fineDownTo, fineMeshes[corner]}, {0, {coarse}}});
    }
    if (seaLevel) AddWater();
}

// One square of 2800 m a side around the middle of the route. It reads the sea level unchecked, so
// the caller has to test it. Having no parent, it is not among the children of `exported`.
void Landscape::AddWater() const {
    constexpr float reachMetres = 1400;
    MeshData sheet;
    for (const Vector2 corner : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}) {
        sheet.positions.push_back(route.Extent().Center().WithY(*seaLevel) +
                                  Vector3(corner.x, 0, corner.y) * reachMetres);
        sheet.normals.push_back(Vector3::Up);
    }
    sheet.subMeshes = {{0, 1, 2, 0, 2, 3}};
    ShowLand("Water", {}, std::move(sheet), ReadValue<MaterialPtr>(file.At("sea").At("material"))->Copy());
}
