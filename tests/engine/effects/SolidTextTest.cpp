/*
 * Measures extruded outlines by their enclosed volume, and checks where the text made from them is
 * placed.
 */
#include "engine/effects/SolidText.h"

#include <gtest/gtest.h>

namespace {

/// Right only when the surface is closed and every triangle faces outwards.
float Volume(const MeshData& mesh) {
    // Each triangle spans a tetrahedron with the origin, and the triple product is six times its
    // signed volume. The shift in corner keeps the origin out of the faces' planes, where a
    // missing face would add nothing and go unnoticed.
    float sixfold = 0;
    for (const std::vector<uint32_t>& indices : mesh.subMeshes) {
        for (size_t i = 0; i < indices.size(); i += 3) {
            const auto corner = [&](size_t n) { return mesh.positions[indices[i + n]] + Vector3(3, 5, 7); };
            sixfold += Vector3::Dot(corner(0), Vector3::Cross(corner(1), corner(2)));
        }
    }
    return sixfold / 6;
}

std::vector<Vector2> Square(float from, float to) { return {{from, from}, {from, to}, {to, to}, {to, from}}; }
std::vector<Vector2> Reversed(const std::vector<Vector2>& loop) { return {loop.rbegin(), loop.rend()}; }

TEST(SolidText, ExtrudesClosedSolidsFromHolesOverlapsAndEitherWinding) {
    // (9 - 1) * 2 = 16 with the hole; the overlapping squares below count their shared part once:
    // (4 + 4 - 1) * 2 = 14.
    EXPECT_NEAR(Volume(Extrude({Square(0, 3), Reversed(Square(1, 2))}, 2, 50)), 16, 0.01f);
    EXPECT_NEAR(Volume(Extrude({Reversed(Square(0, 3)), Square(1, 2)}, 2, 50)), 16, 0.01f);
    EXPECT_NEAR(Volume(Extrude({Square(0, 2), Square(1, 3)}, 2, 50)), 14, 0.01f);
    EXPECT_TRUE(Extrude({}, 2, 50).positions.empty());
}

TEST(SolidText, CentresCapitalsAndKeepsAPointOnTheBaseline) {
    const MeshPtr word = MakeSolidText("LAP TIME");
    EXPECT_EQ(word->name, "LAP TIME");
    EXPECT_EQ(word->Data().Fault(), "");
    EXPECT_LT(word->LocalBounds().Center().Length(), 0.02f);
    EXPECT_FLOAT_EQ(word->LocalBounds().Size().z, 0.25f);
    // Centred by its own bounds, the point would float at mid-height.
    EXPECT_NEAR(MakeSolidText(".")->LocalBounds().min.y, word->LocalBounds().min.y, 0.02f);
}

}  // namespace
