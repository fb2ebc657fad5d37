/*
 * Walks a recipe's lists, nested parts and uses of other recipes, and adds their shapes to a
 * `MeshBuilder`. For each part `RecipeReader` sets the builder's state, gets the places of its
 * copies from `CopiesOf` and adds the contents once per copy. Nested parts start from the state
 * their parent set, and `AddPart` puts the former state back, so that siblings do not affect one
 * another.
 */
#include "bake/mesh/MeshRecipe.h"

#include "engine/scene/Reflection.h"

namespace {

constexpr int deepestNesting = 32;
constexpr int defaultSides = 12;
constexpr int defaultTubeSides = 6;

// The checks are independent, so one part may hold several shapes, which then share `sides` and
// `bevel`. A cylinder without `topRadius` is straight.
void AddShape(MeshBuilder& builder, const Node& part) {
    const int sides = ValueOr(part, "sides", defaultSides);
    const float bevel = ValueOr(part, "bevel", 0.f);
    if (const Node* size = part.Find("box")) builder.Box(ReadValue<Vector3>(*size), bevel);
    if (const Node* radius = part.Find("sphere")) builder.Sphere(radius->AsFloat(), sides);
    if (const Node* size = part.Find("cylinder")) {
        const auto [radius, height] = ReadValue<std::array<float, 2>>(*size);
        builder.Cylinder(radius, ValueOr(part, "topRadius", radius), height, sides);
    }
    if (const Node* radii = part.Find("torus")) {
        const auto [radius, tubeRadius] = ReadValue<std::array<float, 2>>(*radii);
        builder.Torus(radius, tubeRadius, sides, ValueOr(part, "tubeSides", defaultTubeSides));
    }
    if (const Node* profile = part.Find("lathe")) builder.Lathe(ReadValue<std::vector<Vector2>>(*profile), sides);
    if (const Node* outline = part.Find("extrude"))
        builder.Extrude(ReadValue<std::vector<Vector2>>(*outline), part.At("depth").AsFloat(), bevel);
    if (const Node* rings = part.Find("loft")) builder.Loft(ReadValue<std::vector<MeshBuilder::Ring>>(*rings));
    if (const Node* corners = part.Find("polygon")) builder.Polygon(ReadValue<MeshBuilder::Ring>(*corners));
}

Matrix4 PlacementOf(const Node& values) {
    return Matrix4::Compose(ValueOr(values, "position", Vector3::Zero),
                            ValueOr(values, "rotation", Quaternion::Identity), ValueOr(values, "scale", Vector3::One));
}

/// Where the part's copies go, in its parent's space.
std::vector<Matrix4> CopiesOf(const Node& part) {
    std::vector<Matrix4> copies = {PlacementOf(part)};
    if (const Node* repeat = part.Find("repeat")) {
        // `count` includes the part itself, and each copy is the step applied to the one before
        // it, about the parent's origin. A part at x 1 with a step of 2 and a count of 3 lands at
        // 1, 3 and 5; a step that only rotates lays the copies in a ring.
        repeat->AllowOnly({"count", "position", "rotation", "scale"});
        while (std::ssize(copies) < repeat->At("count").AsInt()) copies.push_back(PlacementOf(*repeat) * copies.back());
    }
    const std::string axes = ValueOr<std::string>(part, "mirror", "");
    for (const char axis : axes) {
        if (axis < 'x' || axis > 'z') part.At("mirror").Fail("expected x, y, z or several of them");
        Matrix4 mirror;
        mirror.columns[axis - 'x'] = -mirror.columns[axis - 'x'];
        // Each axis doubles the copies so far: 3 copies with `xz` become 6, then 12. The loop runs
        // over a temporary vector, because `push_back` would invalidate iterators into `copies`.
        for (const Matrix4& copy : std::vector(copies)) copies.push_back(mirror * copy);
    }
    return copies;
}

/// Blends the vertices from `first` on towards `top` with their height.
void ShadeUpwards(MeshData& data, size_t first, Color top) {
    // The part may have added nothing, and `minmax` must not get an empty range.
    if (first == data.positions.size()) return;
    const auto [lowest, highest] = std::ranges::minmax(std::span(data.positions).subspan(first), {}, &Vector3::y);
    for (size_t index = first; index < data.positions.size(); ++index)
        data.colors[index] =
            Color::Lerp(data.colors[index], top, Math::InverseLerp(lowest.y, highest.y, data.positions[index].y));
}

class RecipeReader {
public:
    RecipeReader(MeshBuilder& target, const Node& recipes) : builder(target), library(recipes) {}

    void Add(const Node& recipe, int depth) {
        // Lists, `parts` and `use` each go one deeper, so a recipe that leads back to itself ends
        // here instead of exhausting the stack.
        if (depth > deepestNesting) recipe.Fail("the mesh uses itself");
        if (!recipe.IsList()) return AddPart(recipe, depth);
        for (const Node& part : recipe.Items()) Add(part, depth + 1);
    }

private:
    void AddPart(const Node& part, int depth) {
        part.AllowOnly({"box",      "sphere", "cylinder", "torus",     "lathe",     "extrude",  "loft",   "polygon",
                        "parts",    "use",    "sides",    "tubeSides", "topRadius", "depth",    "bevel",  "position",
                        "rotation", "scale",  "repeat",   "mirror",    "color",     "topColor", "smooth", "subMesh"});
        // Holds copies, since the builder's own fields change with each copy and nested part.
        // Every placement below starts from the one kept here.
        const std::tuple parent{builder.placement, builder.color, builder.smooth, builder.subMesh};
        builder.color = ValueOr(part, "color", builder.color);
        builder.smooth = ValueOr(part, "smooth", builder.smooth);
        builder.subMesh = ValueOr<uint8_t>(part, "subMesh", builder.subMesh);
        for (const Matrix4& copy : CopiesOf(part)) {
            // Limits `topColor` to this copy, nested parts included, so each copy blends over its
            // own range of heights.
            const size_t firstVertex = builder.Data().positions.size();
            builder.placement = std::get<Matrix4>(parent) * copy;
            AddContents(part, depth);
            if (const Node* top = part.Find("topColor"))
                ShadeUpwards(builder.Data(), firstVertex, ReadValue<Color>(*top));
        }
        std::tie(builder.placement, builder.color, builder.smooth, builder.subMesh) = parent;
    }

    void AddContents(const Node& part, int depth) {
        // What `Loft` throws has no place in the source, so it is reported at this part. Nested
        // parts are added after the `try` and report their own errors.
        try {
            AddShape(builder, part);
        } catch (const std::invalid_argument& error) {
            part.Fail(error.what());
        }
        if (const Node* parts = part.Find("parts")) Add(*parts, depth + 1);
        if (const Node* name = part.Find("use")) {
            if (!library.Find(name->AsText())) name->Fail(fmt::format("this file has no mesh '{}'", name->AsText()));
            Add(library.At(name->AsText()), depth + 1);
        }
    }

    MeshBuilder& builder;
    const Node& library;
};

}  // namespace

void AddMeshRecipe(MeshBuilder& builder, const Node& recipe, const Node& library) {
    RecipeReader(builder, library).Add(recipe, 0);
}
