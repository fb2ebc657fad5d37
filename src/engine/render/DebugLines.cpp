/*
 * Gathers lines in one shared list and turns them into ribbons that face the main camera. Each
 * submission rebuilds a single mesh from all the lines and adds it to the draw list as one call.
 * Submitting leaves the lines in place; they stay until cleared.
 */
#include "engine/render/DebugLines.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace {

constexpr float widthPixels = 2;

struct Line {
    Vector3 from;
    Vector3 to;
    Color color;
};

std::vector<Line> lines;

void AddRibbon(MeshData& data, const Line& line, const Camera& camera) {
    const auto first = static_cast<uint32_t>(data.positions.size());
    for (const Vector3 end : {line.from, line.to}) {
        const Vector3 sight = camera.orthographic ? camera.Owner()->Forward() : end - camera.Owner()->Position();
        // The world size of a pixel at this end, times the width: a view 10 high over 1000 pixels
        // gives 0.02. Taken anew at each end, so that perspective does not thin the far one.
        const float width = camera.ViewHeight(sight.Length()) * widthPixels / camera.Pixels().height;
        const Vector3 side = Vector3::Cross(line.to - line.from, sight).Normalized() * (width / 2);
        data.positions.insert(data.positions.end(), {end - side, end + side});
        data.colors.insert(data.colors.end(), 2, line.color);
    }
    for (const uint32_t corner : {0, 1, 2, 2, 1, 3}) data.subMeshes[0].push_back(first + corner);
}

}  // namespace

void DebugLines::Add(Vector3 from, Vector3 to, Color color) { lines.push_back({from, to, color}); }

void DebugLines::Submit(const Camera& camera, DrawList& list) {
    if (lines.empty() || Camera::Main().Get() != &camera) return;
    // Static, since the list keeps only pointers to the material and mesh until the camera has
    // drawn.
    static const Material material(Shader::Find("Engine/Lines"));
    static Mesh ribbons(MeshData{.subMeshes = {{}}});
    MeshData& data = ribbons.Edit();
    data.Clear();
    for (const Line& line : lines) AddRibbon(data, line, camera);
    list.Begin({.sortingOrder = std::numeric_limits<int>::max()});
    list.Add({&ribbons, &material});
}

void DebugLines::Clear() { lines.clear(); }
