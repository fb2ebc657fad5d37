/*
 * Turns shapes into vertices and triangles in `data`. Cylinders, spheres and tori become profiles
 * for `Lathe`, extrusions and bevelled boxes become rings, and both end in `Loft`, which skins the
 * rings and closes the ends with `Polygon`. Faces from either pass through `Triangulate` and
 * `AddFace`, while `Append` hands a finished mesh straight to `AddVertex` and `AddTriangles`.
 * Those two apply the placement, so the code before them works in the shape's own space. Winding
 * matters throughout: the sign of an area tells which side is the front.
 */
#include "bake/mesh/MeshBuilder.h"

#include <numeric>

namespace {

/// Unlike `Normalized`, it keeps the direction of a very small face's area.
Vector3 Direction(Vector3 vector) { return vector.SqrLength() > 0 ? vector / vector.Length() : vector; }

/// Twice the area, along the normal.
Vector3 AreaOf(std::span<const Vector3> corners) {
    Vector3 area;
    // A fan from the first corner. Triangles outside a concave outline count negative, so the sum
    // holds for those too, and fewer than three corners give zero.
    for (size_t index = 2; index < corners.size(); ++index)
        area += Vector3::Cross(corners[index - 1] - corners[0], corners[index] - corners[0]);
    return area;
}

/// Cuts off one corner at a time, always a convex one with no other corner inside it.
std::vector<uint32_t> Triangulate(std::span<const Vector3> corners, Vector3 normal) {
    // Positive where the outline is convex, zero where the three corners lie on a line.
    const auto turn = [&](uint32_t a, uint32_t b, uint32_t c) {
        return Vector3::Dot(Vector3::Cross(corners[b] - corners[a], corners[c] - corners[a]), normal);
    };
    std::vector<uint32_t> left(corners.size()), indices;
    std::iota(left.begin(), left.end(), 0);
    // `refused` counts the corners passed over since the last cut, so one fruitless round ends the
    // loop. A square loses corner 0 first, as {3, 0, 1}, then corner 2, as {1, 2, 3}.
    for (size_t at = 0, refused = 0; left.size() >= 3 && refused < left.size(); at = (at + 1) % left.size()) {
        const uint32_t a = left[(at + left.size() - 1) % left.size()], b = left[at], c = left[(at + 1) % left.size()];
        const auto isInside = [&](uint32_t other) {
            // Compares positions rather than indices, so that an outline which visits a point
            // twice does not block its own corner.
            return corners[other] != corners[a] && corners[other] != corners[b] && corners[other] != corners[c] &&
                   turn(a, b, other) >= 0 && turn(b, c, other) >= 0 && turn(c, a, other) >= 0;
        };
        const float area = turn(a, b, c);
        if (area < 0 || (area > 0 && std::ranges::any_of(left, isInside))) {
            ++refused;
            continue;
        }
        // A corner without area goes without a triangle. A quad with two corners in one place, as
        // at a sphere's pole, thus gives one triangle, and a zero normal gives none.
        if (area > 0) indices.insert(indices.end(), {a, b, c});
        left.erase(left.begin() + at);
        refused = 0;
    }
    return indices;
}

/// Of a counter-clockwise outline, moved inwards edge by edge.
MeshBuilder::Ring InsetRing(std::span<const Vector2> outline, float inset, float z) {
    // The edge turned a quarter to the left, where the inside of a counter-clockwise outline is.
    const auto inward = [](Vector2 from, Vector2 to) { return Vector2(from.y - to.y, to.x - from.x).Normalized(); };
    constexpr float sharpestMitre = 0.25f;
    MeshBuilder::Ring ring;
    for (size_t index = 0; index < outline.size(); ++index) {
        const Vector2 before = inward(outline[(index + outline.size() - 1) % outline.size()], outline[index]);
        const Vector2 after = inward(outline[index], outline[(index + 1) % outline.size()]);
        // Moves both edges by the full inset. At a right angle the dot product is 0 and the corner
        // moves by the sum of both normals; on a straight line it is 1 and half the sum is the
        // normal itself. The lower bound keeps very sharp corners from shooting away.
        const Vector2 mitre = (before + after) / std::max(sharpestMitre, 1 + Vector2::Dot(before, after));
        ring.emplace_back(outline[index] + mitre * inset, z);
    }
    return ring;
}

/// Starts straight down and runs outwards.
Vector2 OnCircle(float radius, float turns) {
    return Vector2(std::sin(2 * Math::Pi * turns), -std::cos(2 * Math::Pi * turns)) * radius;
}

}  // namespace

void MeshBuilder::Polygon(std::span<const Vector3> corners) {
    const Vector3 normal = Direction(AreaOf(corners));
    // Corners on a line have no front. `Loft` relies on this for ends that shrink to a point, such
    // as a cone's tip.
    if (normal == Vector3::Zero) return;
    // A face that looks almost straight up or down needs another axis, as its cross product with
    // `Up` would nearly vanish.
    const Vector3 right =
        Vector3::Cross(normal, std::abs(normal.y) < 0.99f ? Vector3::Up : Vector3::Forward).Normalized();
    const Vector3 up = Vector3::Cross(right, normal);
    std::vector<Corner> face;
    Vector2 least = Vector2::One * Math::Infinity, most = -least;
    for (const Vector3 position : corners) {
        face.push_back({position, normal, {Vector3::Dot(position, right), Vector3::Dot(position, up)}});
        least = Vector2::Min(least, face.back().uv);
        most = Vector2::Max(most, face.back().uv);
    }
    for (Corner& corner : face)
        corner.uv = {Math::InverseLerp(least.x, most.x, corner.uv.x), Math::InverseLerp(least.y, most.y, corner.uv.y)};
    AddFace(face, Triangulate(corners, normal));
}

void MeshBuilder::Loft(std::span<const Ring> rings, bool withEnds) {
    const auto fits = [&](const Ring& ring) { return ring.size() >= 3 && ring.size() == rings[0].size(); };
    if (rings.size() < 2 || !std::ranges::all_of(rings, fits))
        throw std::invalid_argument("a loft needs two or more rings of equally many points, at least three");
    Skin(rings);
    if (!withEnds) return;
    // The last ring is already clockwise from outside, the first one only when reversed.
    Polygon(Ring(rings.front().rbegin(), rings.front().rend()));
    Polygon(rings.back());
}

void MeshBuilder::Skin(std::span<const Ring> rings) {
    const size_t around = rings[0].size(), last = rings.size() - 1;
    // Point numbers wrap around, so the one after the last is the first again.
    const auto at = [&](size_t ring, size_t point) { return rings[std::min(ring, last)][point % around]; };
    const auto facing = [&](size_t ring, size_t point) {
        if (ring >= last) return Vector3::Zero;
        return Direction(
            AreaOf(std::array{at(ring, point), at(ring, point + 1), at(ring + 1, point + 1), at(ring + 1, point)}));
    };
    // Averages the faces that meet at a point, with equal weight whatever their size. Ring 0 takes
    // `last` as `below`, for which `facing` answers zero, so an end ring counts only the band it
    // has. Adding `around` first keeps the unsigned number from going below zero.
    const auto rounded = [&](size_t ring, size_t point) {
        const size_t below = ring > 0 ? ring - 1 : last, before = point + around - 1;
        return Direction(facing(ring, point) + facing(ring, before) + facing(below, point) + facing(below, before));
    };
    for (size_t ring = 0; ring < last; ++ring) {
        for (size_t point = 0; point < around; ++point) {
            const Vector3 normal = facing(ring, point);
            std::vector<Corner> face;
            Ring outline;
            for (const auto& [r, p] :
                 {std::pair{ring, point}, {ring, point + 1}, {ring + 1, point + 1}, {ring + 1, point}}) {
                // At the seam `p` equals `around`: the position wraps, but u goes on to 0 instead
                // of jumping back to 1.
                outline.push_back(at(r, p));
                face.push_back({at(r, p),
                                smooth ? rounded(r, p) : normal,
                                {1 - static_cast<float>(p) / around, static_cast<float>(r) / last}});
            }
            AddFace(face, Triangulate(outline, normal));
        }
    }
}

// Each ring starts at +z and turns towards +x, clockwise from above, as `Loft` needs for a rising
// profile. A profile that ends where it began is closed and gets no ends. Too few points or sides
// are left for `Loft` to refuse.
void MeshBuilder::Lathe(std::span<const Vector2> profile, int sides) {
    std::vector<Ring> rings;
    for (const Vector2 point : profile) {
        Ring& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            const Vector2 spoke = OnCircle(point.x, static_cast<float>(side) / sides);
            ring.emplace_back(spoke.x, point.y, -spoke.y);
        }
    }
    Loft(rings, profile.size() >= 2 && profile.front() != profile.back());
}

void MeshBuilder::Extrude(std::span<const Vector2> outline, float depth, float bevel) {
    std::vector<Vector2> points(outline.begin(), outline.end());
    // A negative area along z means clockwise, which would turn the inset outwards and the skin
    // inside out.
    if (AreaOf(InsetRing(points, 0, 0)).z < 0) std::ranges::reverse(points);
    const float end = depth / 2;
    // With depth 2 and bevel 0.25 these lie at z -0.75 and 0.75, and the inset rings below at -1
    // and 1.
    std::vector<Ring> rings = {InsetRing(points, 0, bevel - end), InsetRing(points, 0, end - bevel)};
    if (bevel > 0) rings = {InsetRing(points, bevel, -end), rings[0], rings[1], InsetRing(points, bevel, end)};
    Loft(rings);
}

void MeshBuilder::Box(Vector3 size, float bevel) {
    const float x = size.x / 2, y = size.y / 2;
    if (bevel <= 0) {
        const auto corner = [&](float right, float up, float ahead) {
            return Vector3(right * x, up * y, ahead * size.z / 2);
        };
        // Each line makes two opposite faces. The signs also reverse the corner order, so both are
        // clockwise from outside.
        for (const float side : {-1.f, 1.f}) {
            Quad(corner(side, -1, -side), corner(side, 1, -side), corner(side, 1, side), corner(side, -1, side));
            Quad(corner(-side, side, -1), corner(-side, side, 1), corner(side, side, 1), corner(side, side, -1));
            Quad(corner(side, -1, side), corner(side, 1, side), corner(-side, 1, side), corner(-side, -1, side));
        }
        return;
    }
    // The eight-cornered outline cuts the four edges along z, and `Extrude` those around both
    // ends.
    const float innerX = x - bevel, innerY = y - bevel;
    const Vector2 outline[] = {{x, innerY},   {innerX, y},   {-innerX, y}, {-x, innerY},
                               {-x, -innerY}, {-innerX, -y}, {innerX, -y}, {x, -innerY}};
    Extrude(outline, size.z, bevel);
}

void MeshBuilder::Cylinder(float bottomRadius, float topRadius, float height, int sides) {
    Lathe(std::array{Vector2(bottomRadius, -height / 2), Vector2(topRadius, height / 2)}, sides);
}

void MeshBuilder::Sphere(float radius, int sides) {
    // 12 sides give 6 bands. A single band would join pole to pole and have no faces.
    const int bands = std::max(2, sides / 2);
    std::vector<Vector2> profile;
    for (int band = 0; band < bands; ++band) profile.push_back(OnCircle(radius, 0.5f * band / bands));
    // Written out because a computed sine of half a turn is not exactly 0, and the top ring should
    // fall into one point.
    profile.emplace_back(0, radius);
    Lathe(profile, sides);
}

void MeshBuilder::Torus(float radius, float tubeRadius, int sides, int tubeSides) {
    std::vector<Vector2> profile;
    // The remainder makes the last point exactly the first, so `Lathe` sees a closed profile: 6
    // tube sides give 7 points. Below 3 the profile stays empty, which avoids dividing by zero,
    // and `Loft` throws.
    for (int side = 0; side <= tubeSides && tubeSides >= 3; ++side)
        profile.push_back(Vector2(radius, 0) + OnCircle(tubeRadius, static_cast<float>(side % tubeSides) / tubeSides));
    Lathe(profile, sides);
}

void MeshBuilder::Append(const MeshData& other) {
    const auto first = static_cast<uint32_t>(data.positions.size());
    for (size_t index = 0; index < other.positions.size(); ++index)
        AddVertex({other.positions[index], other.normals.empty() ? Vector3::Up : other.normals[index],
                   other.uv[0].empty() ? Vector2::Zero : other.uv[0][index]},
                  other.colors.empty() ? color : color * other.colors[index]);
    for (int part = 0; part < std::ssize(other.subMeshes); ++part)
        AddTriangles(subMesh + part, first, other.subMeshes[part]);
}

void MeshBuilder::AddFace(std::span<const Corner> corners, std::span<const uint32_t> indices) {
    // Checked before the vertices go in, so that a face without triangles leaves none behind.
    if (indices.empty()) return;
    const auto first = static_cast<uint32_t>(data.positions.size());
    for (const Corner& corner : corners) AddVertex(corner, color);
    AddTriangles(subMesh, first, indices);
}

void MeshBuilder::AddVertex(const Corner& corner, Color tint) {
    // Normals follow the cofactors of the placement, which keeps them square to unevenly scaled faces.
    const Vector3 x = placement.columns[0].XYZ(), y = placement.columns[1].XYZ(), z = placement.columns[2].XYZ();
    const Vector3 normal = Vector3::Cross(y, z) * corner.normal.x + Vector3::Cross(z, x) * corner.normal.y +
                           Vector3::Cross(x, y) * corner.normal.z;
    data.positions.push_back(placement.TransformPoint(corner.position));
    // Cofactors turn the normal over when the placement mirrors, so it is turned back. They also
    // shrink with the square of the scale, hence `Direction`.
    data.normals.push_back(Direction(Mirrors() ? -normal : normal));
    data.uv[0].push_back(corner.uv);
    data.colors.push_back(tint);
}

void MeshBuilder::AddTriangles(int target, uint32_t firstVertex, std::span<const uint32_t> indices) {
    if (std::ssize(data.subMeshes) <= target) data.subMeshes.resize(target + 1);
    std::vector<uint32_t>& list = data.subMeshes.at(target);
    for (const uint32_t index : indices) list.push_back(firstVertex + index);
    // Mirroring reverses the winding. Reversing only the indices just added flips each triangle
    // back: 0 1 2, 2 3 0 becomes 0 3 2, 2 1 0.
    if (Mirrors()) std::reverse(list.end() - indices.size(), list.end());
}

bool MeshBuilder::Mirrors() const {
    const auto& axes = placement.columns;
    // The determinant of the three axes. A placement that flattens gives 0 and counts as not
    // mirrored.
    return Vector3::Dot(Vector3::Cross(axes[0].XYZ(), axes[1].XYZ()), axes[2].XYZ()) < 0;
}
