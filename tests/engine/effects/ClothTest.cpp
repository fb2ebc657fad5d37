/*
 * Drapes cloths over a box standing on the ground and checks their points by grid column and row.
 * Cover spawns each cloth with its own mesh renderer, so the simulated points can also be compared
 * with the mesh that is drawn.
 */
#include "engine/effects/Cloth.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldTest.h"

namespace {

class ClothTest : public WorldTest {
protected:
    // The cloth spans 9 by 9 points, so PointAt(4, 4) is its middle. Of its 4 metre width, 1 metre
    // reaches from the middle to the box's edge at x = -1 and the other hangs down to y = 0.
    static Ref<Cloth> Cover(const std::string& fields) {
        return Spawn("Cover: { +MeshRenderer: {}, +Cloth: { size: [4, 6], resolution: 9, box: [1, 0.5, 2], " + fields +
                     " } }")
            ->GetComponent<Cloth>();
    }
};

TEST_F(ClothTest, LiesOverItsBoxAndHangsDownItsSides) {
    const Ref<Cloth> cover = Cover("enabled: false");
    EXPECT_NEAR(cover->PointAt(4, 4).y, 1, 0.05f);   // the middle, on top
    EXPECT_NEAR(cover->PointAt(0, 4).x, -1, 0.05f);  // the side's edge, against the box
    EXPECT_LT(cover->PointAt(0, 4).y, 0.1f);
    EXPECT_EQ(cover->GetComponent<MeshRenderer>()->SharedMesh()->VertexCount(), 81);
}

TEST_F(ClothTest, StaysOnItsBoxUnderGravityAndSlidesOffWhenPulled) {
    const Ref<Cloth> resting = Cover("");
    const Ref<Cloth> pulled = Cover("externalAcceleration: [0, 0, -8]");
    StepSeconds(3);
    EXPECT_NEAR(resting->PointAt(4, 4).y, 1, 0.1f);
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column) {
            const Vector3 point = pulled->PointAt(column, row);
            EXPECT_TRUE(point.z < -2 || point.y < 0.2f) << column << ", " << row;  // off the box, or on the ground
        }
    // The mesh must hold this frame's points, row by row: 4 * 9 + 4 = 40.
    EXPECT_EQ(pulled->GetComponent<MeshRenderer>()->SharedMesh()->Data().positions[40], pulled->PointAt(4, 4));
}

TEST_F(ClothTest, StandsStillWhileSwitchedOffAndDrapesAgain) {
    const Ref<Cloth> cover = Cover("externalAcceleration: [0, 0, -8]");
    StepSeconds(1);
    cover->SetEnabled(false);
    const Vector3 stopped = cover->PointAt(4, 4);
    StepSeconds(1);
    EXPECT_EQ(cover->PointAt(4, 4), stopped);
    cover->Drape();
    EXPECT_NEAR(cover->PointAt(4, 4).y, 1, 0.05f);
}

}  // namespace
