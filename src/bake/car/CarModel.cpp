/*
 * Builds the meshes of a car's body and of its wheel from a CarDesign. For the body, Detailer
 * makes a bare shell, then casts rays at it to place marks and parts, and adds them to a mesh that
 * starts as a copy of the shell. The finished mesh is shaded towards the road and then smoothed.
 * The wheel is turned from profiles and shares only the smoothing. Distances are in metres on the
 * body, but the wheel has a radius of 1.
 */
#include "bake/car/CarModel.h"

#include <map>

#include "bake/car/CarShell.h"
#include "bake/mesh/MeshRecipe.h"
#include "engine/scene/Reflection.h"

/// Where a detail is seen from, and what its two coordinates mean there:
/// Front and Back: across from the middle, and up from the floor to the deck. Side: along, and up.
/// Top (the hull) and Roof: across, and along. Cowl: metres to the right and up from the foot of the windscreen.
NAMED_ENUM(CarView, int, Front, Back, Side, Top, Roof, Cowl);

namespace {

constexpr float creaseDegrees = 40;
/// From well outside any car.
constexpr float viewerMetres = 10;
/// Of the half width.
constexpr float lampAnchorShare = 0.68f;

/// Shares vertices and their normals between faces that meet at less than the crease angle.
MeshData Smoothed(const MeshData& flat) {
    using Cell = std::array<int, 3>;
    const auto cellOf = [&](uint32_t vertex) {
        // Vertices meet if they round to the same half millimetre. At x = 0.7001 and 0.7002 both
        // give 1400, while 0.7003 gives 1401.
        const Vector3 halfMillimetres = flat.positions[vertex] * 2000;
        return Cell{Math::RoundToInt(halfMillimetres.x), Math::RoundToInt(halfMillimetres.y),
                    Math::RoundToInt(halfMillimetres.z)};
    };
    // The first map lists the flat mesh's vertices in each cell, the second the smooth mesh's.
    std::map<Cell, std::vector<uint32_t>> meeting, made;
    for (uint32_t vertex = 0; vertex < flat.positions.size(); ++vertex) meeting[cellOf(vertex)].push_back(vertex);

    MeshData smooth;
    std::vector<uint32_t> newIndex;
    for (uint32_t vertex = 0; vertex < flat.positions.size(); ++vertex) {
        // The vertex itself is in its cell too, so the sum holds at least its own normal.
        Vector3 sum;
        for (const uint32_t other : meeting[cellOf(vertex)])
            if (Vector3::Angle(flat.normals[vertex], flat.normals[other]) < creaseDegrees) sum += flat.normals[other];
        const Vector3 normal = sum.Normalized();
        std::vector<uint32_t>& here = made[cellOf(vertex)];
        // Faces across a crease get different normals and so keep separate vertices, as do faces
        // of different colours.
        const auto same = std::ranges::find_if(here, [&](uint32_t index) {
            return smooth.normals[index] == normal && smooth.colors[index] == flat.colors[vertex];
        });
        if (same != here.end()) {
            newIndex.push_back(*same);
            continue;
        }
        // The size before the push is the index that the new vertex is about to get.
        newIndex.push_back(here.emplace_back(smooth.positions.size()));
        smooth.positions.push_back(flat.positions[vertex]);
        smooth.normals.push_back(normal);
        smooth.colors.push_back(flat.colors[vertex]);
    }
    smooth.subMeshes = flat.subMeshes;
    // The triangles stay in their sub-meshes and order; only their indices move to the shared
    // vertices.
    for (std::vector<uint32_t>& indices : smooth.subMeshes)
        for (uint32_t& index : indices) index = newIndex[index];
    return smooth;
}

/// Puts marks and parts on a bare shell. A mark is projected onto it, so one description fits every body.
class Detailer {
public:
    // Rays are cast at the hull and cabin as they are here, so a mark is placed on the bare shell
    // and never on an earlier mark.
    Detailer(const CarDesign& design, bool detailed) : car(design), shell(design, detailed), fine(detailed) {
        MeshBuilder hullAlone, cabinAlone;
        shell.AddHull(hullAlone);
        shell.AddCabin(cabinAlone);
        hull.Edit() = hullAlone.Data();
        cabin.Edit() = cabinAlone.Data();
        mesh.Append(hull.Data());
        mesh.Append(cabin.Data());
    }

    // Can run only once, because it moves the body out. Details come before the shading so that
    // they are darkened too, and the shading before the smoothing, which compares colours.
    CarBody Finish() {
        body.bounds = hull.LocalBounds();
        body.bounds.Include(cabin.LocalBounds());
        // If the ray meets no roof, the siren goes to the car's full height above the origin.
        body.sirenPos = Project(CarView::Roof, {0, 0}, 0).value_or(Vector3::Up * car.size.y);
        body.frontHub = shell.Hub(true);
        body.rearHub = shell.Hub(false);
        for (const Node& detail : car.details) Add(detail);
        ShadeLowParts();
        body.mesh = Smoothed(mesh.Data());
        // Gives every CarSurface a sub-mesh, even an empty one, so that an index always means the
        // same surface.
        body.mesh.subMeshes.resize(ToInt(CarSurface::Lamp) + 1);
        return std::move(body);
    }

private:
    using Corners = std::array<Vector2, 4>;

    // The ray that looks at a place in a view. On Front, Back and Side a height of 0 is the floor
    // and 1 the deck at that point of the car, so with the floor at 0.2 m and the deck at 0.9 m,
    // 0.5 aims at 0.55 m.
    Ray Aim(CarView view, Vector2 at) const {
        const float x = at.x * car.HalfWidth();
        const auto height = [&](float z) { return Math::LerpUnclamped(shell.Floor(z), shell.Deck(z), at.y); };
        switch (view) {
            case CarView::Front: return {{x, height(car.HalfLength()), viewerMetres}, Vector3::Back};
            case CarView::Back: return {{x, height(-car.HalfLength()), -viewerMetres}, Vector3::Forward};
            case CarView::Side:
                return {{viewerMetres, height(at.x * car.HalfLength()), at.x * car.HalfLength()}, Vector3::Left};
            case CarView::Top: return {{x, viewerMetres, at.y * car.HalfLength()}, Vector3::Down};
            default: break;
        }
        // Roof places run from the rear window's top at -1 to the windscreen's top at 1. If these
        // are at -0.4 and 0.2, a place of 0 is at -0.1 of the half length.
        const float along = Math::LerpUnclamped(car.cabin.y, car.cabin.z, (at.y + 1) / 2);
        return {{car.cabinShift + x * car.cabinWidth.y, viewerMetres, along * car.HalfLength()}, Vector3::Down};
    }

    /// The place on the shell, raised by `lift` metres; nothing beside the shell or in a wheel arch.
    std::optional<Vector3> Project(CarView view, Vector2 at, float lift) const {
        // A Cowl place is worked out without a ray, from the side edge of the cabin at the waist,
        // and takes no lift.
        if (view == CarView::Cowl) {
            const float z = car.cabin.w * car.HalfLength();
            return Vector3(car.HalfWidth() * car.cabinWidth.x + at.x, shell.Deck(z) + at.y, z);
        }
        Ray ray = Aim(view, at);
        // Just off the seam between the two halves, which a ray could slip through.
        if (std::abs(ray.origin.x) < 1e-4f) ray.origin.x = 1e-4f;
        const auto hit = (view == CarView::Roof ? cabin : hull).Raycast(ray.origin, ray.direction);
        // A side ray that enters a wheel arch hits something further in. With a half width of 0.9
        // m, a hit below x = 0.63 m counts as a miss.
        if (!hit || (view == CarView::Side && ray.At(hit->distance).x < 0.7f * car.HalfWidth())) return {};
        // Lifts halfway between the surface's normal and the direction to the viewer, so a mark on
        // a slanted face also comes forward.
        return ray.At(hit->distance) + (hit->normal.Normalized() - ray.direction).Normalized() * lift;
    }

    void Add(const Node& detail) {
        detail.AllowOnly({"on", "of", "color", "layer", "rect", "quad", "disc", "at", "shape", "single", "fine"});
        if (!fine && ValueOr(detail, "fine", false)) return;
        const auto view = ReadValue<CarView>(detail.At("on"));
        // Each detail is built twice, the second time mirrored across the car's middle, unless it
        // is single.
        for (const float side : {1.f, -1.f}) {
            UseSurface(mesh, ValueOr(detail, "of", CarSurface::Trim), ValueOr(detail, "color", Color::White));
            mesh.placement = Matrix4::Compose({}, {}, {side, 1, 1});
            if (detail.Find("shape"))
                AddPart(view, detail);
            else
                AddMark(view, detail);
            if (ValueOr(detail, "single", false)) break;
        }
    }

    void AddPart(CarView view, const Node& detail) {
        // A place is found on the unmirrored side. The mirror already in the placement then
        // carries it over, so (0.8, 0.5, 1) becomes (-0.8, 0.5, 1) on the second pass.
        const auto place = Project(view, ReadValue<Vector2>(detail.At("at")), 0);
        if (!place) detail.Fail("the part misses the body");
        mesh.placement = mesh.placement * Matrix4::Compose(*place, {}, Vector3::One);
        AddMeshRecipe(mesh, detail.At("shape"), car.library);
    }

    // Marks in a higher layer stand further off and cover lower ones: a fine mark in layer 2 is
    // lifted by 0.008 + 2 * 0.005 = 0.018 m.
    void AddMark(CarView view, const Node& detail) {
        // The coarser the mesh, the further its flat pieces must stand off to clear a curve.
        const float lift = (fine ? 0.008f : 0.016f) + 0.005f * ValueOr(detail, "layer", 0);
        Vector2 middle;
        if (const Node* disc = detail.Find("disc")) {
            const auto circle = ReadValue<Vector3>(*disc);
            middle = circle.XY();
            AddDisc(view, middle, circle.z, lift);
        } else {
            const Corners corners = CornersOf(detail);
            middle = (corners[0] + corners[2]) / 2;
            AddPatch(view, corners, lift);
        }
        if (mesh.subMesh != ToInt(CarSurface::Lamp) || (view != CarView::Front && view != CarView::Back)) return;
        Vector3& anchor = view == CarView::Front ? body.headLight : body.backLight;
        // Zero means not yet placed, so the first lamp mark that succeeds decides, and its mirror
        // image changes nothing. Only the height comes from the mark; the distance from the middle
        // is fixed. If the ray misses, a later mark can still set it.
        if (anchor == Vector3::Zero) anchor = Project(view, {lampAnchorShare, middle.y}, 4 * lift).value_or(anchor);
    }

    static Corners CornersOf(const Node& detail) {
        if (const Node* quad = detail.Find("quad")) return ReadValue<Corners>(*quad);
        const auto rect = ReadValue<Vector4>(detail.At("rect"));
        // The corners go round the rectangle. AddPatch relies on this: 0 to 1 runs along the
        // columns, 0 to 3 along the rows.
        return {{{rect.x, rect.y}, {rect.z, rect.y}, {rect.z, rect.w}, {rect.x, rect.w}}};
    }

    float Metres(CarView view, Vector2 from, Vector2 to) const {
        // Measured between the rays' starting points, so the depth of the shell does not count.
        return Vector3::Distance(Aim(view, from).origin, Aim(view, to).origin);
    }

    void AddPatch(CarView view, const Corners& corners, float lift) {
        const bool isFlat = view != CarView::Front && view != CarView::Back;
        // The rounded ends get smaller cells. A fine mark 0.5 m wide has 7 columns on the front,
        // at 0.075 m, and 5 on the side, at 0.1125 m.
        const float cellMetres = (fine ? 0.075f : 0.18f) * (isFlat ? 1.5f : 1);
        const int columns = std::max(1, Math::CeilToInt(Metres(view, corners[0], corners[1]) / cellMetres));
        const int rows = std::max(1, Math::CeilToInt(Metres(view, corners[0], corners[3]) / cellMetres));
        // Misses stay in the grid as empty places, because the faces below find their corners by
        // position.
        std::vector<std::optional<Vector3>> grid;
        for (int row = 0; row <= rows; ++row) {
            const Vector2 from = Vector2::Lerp(corners[0], corners[3], static_cast<float>(row) / rows);
            const Vector2 to = Vector2::Lerp(corners[1], corners[2], static_cast<float>(row) / rows);
            for (int column = 0; column <= columns; ++column)
                grid.push_back(Project(view, Vector2::Lerp(from, to, static_cast<float>(column) / columns), lift));
        }
        // A row has one point more than it has columns. With 5 columns, the face at 0 has the
        // corners 0, 1, 7 and 6.
        for (int row = 0; row < rows; ++row)
            for (int column = 0, at = row * (columns + 1); column < columns; ++column, ++at)
                AddFacing(view, {grid[at], grid[at + 1], grid[at + columns + 2], grid[at + columns + 1]});
    }

    void AddDisc(CarView view, Vector2 middle, float radiusMetres, float lift) {
        const int sides = fine ? 14 : 8;
        // The radius is in metres, but the two axes of a view have different scales. Where one
        // unit across is 0.9 m, a radius of 0.09 m becomes 0.1.
        const Vector2 radius(radiusMetres / Metres(view, middle, middle + Vector2(1, 0)),
                             radiusMetres / Metres(view, middle, middle + Vector2(0, 1)));
        const auto onRim = [&](int side) {
            const float angle = 2 * Math::Pi * side / sides;
            return Project(view, middle + Vector2::Scale(radius, {std::cos(angle), std::sin(angle)}), lift);
        };
        const auto centre = Project(view, middle, lift);
        for (int side = 0; side < sides; ++side) AddFacing(view, {centre, onRim(side), onRim(side + 1)});
    }

    /// A face turned to the viewer, of those corners that have met the shell.
    void AddFacing(CarView view, std::initializer_list<std::optional<Vector3>> corners) {
        std::vector<Vector3> face;
        for (const auto& corner : corners)
            if (corner) face.push_back(*corner);
        // A quad with one missed corner survives as a triangle; a disc's triangle with a miss is
        // dropped.
        if (face.size() < 3) return;
        // A normal that points along the line of sight faces away from the viewer, so the order of
        // the corners is turned round.
        if (Vector3::Dot(Vector3::Cross(face[1] - face[0], face[2] - face[0]), Aim(view, {}).direction) > 0)
            std::ranges::reverse(face);
        mesh.Polygon(face);
    }

    /// Less light reaches what is near the road.
    void ShadeLowParts() {
        constexpr float darkest = 0.62f;
        MeshData& data = mesh.Data();
        const float waist = shell.Deck(0);
        for (size_t vertex = 0; vertex < data.positions.size(); ++vertex) {
            // With a clearance of 0.2 m and a waist of 0.9 m, the shading ends at 0.72 m. A vertex
            // at 0.46 m is halfway and keeps 0.81 of its colour.
            const float height = Math::InverseLerp(car.clearance, 0.8f * waist, data.positions[vertex].y);
            data.colors[vertex] =
                (data.colors[vertex] * Math::Lerp(darkest, 1, height)).WithAlpha(data.colors[vertex].a);
        }
    }

    // Only a reference, so the design must outlive the Detailer.
    const CarDesign& car;
    CarShell shell;
    bool fine;
    Mesh hull, cabin;
    MeshBuilder mesh;
    CarBody body;
};

}  // namespace

CarBody BuildCarBody(const CarDesign& car, bool detailed) { return Detailer(car, detailed).Finish(); }

// Does not read the car's wheelRadius, so whoever places the wheel has to scale it.
MeshData BuildWheel(const CarDesign& car) {
    constexpr int sides = 18;
    constexpr float outside = 0.36f, rim = 0.72f, hub = 0.17f;
    constexpr Color tyre = Color::Rgb(0x24262b, 0.06f), brake = Color::Rgb(0x101114, 0);

    // Turned about y with the outside up, then laid over so that the outside faces left.
    const Matrix4 upToLeft = Matrix4::Compose({}, Quaternion::FromToRotation(Vector3::Up, Vector3::Left), Vector3::One);
    MeshBuilder mesh;
    mesh.placement = upToLeft;
    // Turns a profile into a ring for each point: x is the distance from the axle, y the place
    // along it, towards the outside.
    const auto band = [&](Color color, std::initializer_list<Vector2> profile) {
        std::vector<MeshBuilder::Ring> rings;
        for (const Vector2 point : profile) {
            MeshBuilder::Ring& ring = rings.emplace_back();
            for (int side = 0; side < sides; ++side)
                ring.push_back(Quaternion::AngleAxis(360.f * side / sides, Vector3::Up) * Vector3(0, point.y, point.x));
        }
        mesh.color = color;
        mesh.Loft(rings, false);
    };
    // Each band starts at the point where the one before ends, which leaves no gap from the tyre's
    // back to the middle of the brake.
    band(tyre, {{0, -outside}, {1, -outside}, {1, 0.72f * outside}, {0.92f, outside}, {rim, outside}});
    band(car.rimColor, {{rim, outside}, {rim - 0.07f, 0.92f * outside}});
    band(brake, {{rim - 0.07f, 0.92f * outside}, {0, 0.3f * outside}});

    // More spokes are thinner ones: 5 have a half width of 0.084, 16 about 0.026. The count must
    // not be zero, which CarDesign's check ensures.
    const float spokeHalfWidth = 0.42f / car.spokes;
    mesh.color = car.rimColor;
    for (int spoke = 0; spoke < car.spokes; ++spoke) {
        mesh.placement = upToLeft * Matrix4::Compose({}, Quaternion::AngleAxis(360.f * spoke / car.spokes, Vector3::Up),
                                                     Vector3::One);
        // A spoke is a ridge whose edges lie 0.04 below its centre line. It ends at 0.68, between
        // the rim band's radii of 0.65 and 0.72, and so overlaps the rim.
        const Vector3 inner(0, 1.04f * outside, 0), outer(0, 0.97f * outside, rim - 0.04f);
        const Vector3 left(-spokeHalfWidth, -0.04f, 0), right(spokeHalfWidth, -0.04f, 0);
        mesh.Quad(inner + left, outer + left, outer, inner);
        mesh.Quad(inner, outer, outer + right, inner + right);
    }
    // Starts again from the laid-over placement, without the last spoke's turn, and moves the hub
    // to the outer face.
    mesh.placement = upToLeft * Matrix4::Compose({0, outside, 0}, {}, Vector3::One);
    mesh.Cylinder(hub, 0.6f * hub, 0.07f, 6);
    return Smoothed(mesh.Data());
}
