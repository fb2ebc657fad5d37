/*
 * Builds one small road that tests can measure by hand. The constructor registers the shaders,
 * sets the road material, adds eight points and builds the road once, so a test starts from a
 * finished track. MakeField adds a brush and a field that both refer to this road, and it fills
 * brush, which stays unset until then.
 */
#pragma once

#include "authoring/TrackBuilder.h"
#include "authoring/TrackField.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "support/WorldTest.h"

/// A flat clockwise loop with points 100 m apart. Segment 1 runs straight up the z axis, from 100 to 200.
class BuilderTest : public WorldTest {
protected:
    BuilderTest() {
        ShaderLibrary::AddFolder("content/shaders");
        road->matRoad = Material::Create("Track/Road");
        for (const auto [x, z] :
             {std::pair(0, 0), {0, 100}, {0, 200}, {0, 300}, {100, 300}, {100, 200}, {100, 100}, {100, 0}}) {
            TrackPoint& point = road->points.emplace_back(Vector3(x, 0, z));
            point.leftFence = point.rightFence = 5.5f;
        }
        road->BuildRoad();
    }

    Ref<TrackField> MakeField() {
        brush = SceneObject::Create("Brush", road->Owner())->AddComponent<TrackBrush>();
        const Ref<TrackField> field = SceneObject::Create("FieldEditor", road->Owner())->AddComponent<TrackField>();
        brush->owner = field->owner = road;
        field->Build();
        return field;
    }

    /// A wall whose front faces +x.
    static Ref<SceneObject> MakePiece(float length) {
        const Ref<SceneObject> piece = SceneObject::Create("[Delete]");
        // The edges (0, 1, 0) and (0, 0, length) have their cross product along +x. A length of 0
        // leaves a triangle without area.
        const MeshData wall{.positions = {{1, 0, 0}, {1, 1, 0}, {1, 0, length}}, .subMeshes = {{0, 1, 2}}};
        piece->AddComponent<MeshRenderer>()->SetMesh(std::make_shared<Mesh>(wall));
        return piece;
    }

    static const MeshData& MeshOf(Ref<SceneObject> object) {
        return object->GetComponent<MeshRenderer>()->SharedMesh()->Data();
    }

    static testing::AssertionResult IsNear(Vector3 actual, Vector3 expected, float tolerance = 0.02f) {
        if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
        return testing::AssertionFailure() << actual.x << ", " << actual.y << ", " << actual.z;
    }

    // Gives the index of the centre sample closest to (0, 0, z), so z should lie on the straight
    // at x = 0.
    int SampleNear(float z) const {
        return std::ranges::min_element(road->center, {}, [z](Vector3 c) { return Vector3::Distance(c, {0, 0, z}); }) -
               road->center.begin();
    }

    // Created before the constructor body runs, which already uses it.
    Ref<TrackBuilder> road = SceneObject::Create("Builder")->AddComponent<TrackBuilder>();
    Ref<TrackBrush> brush;
};
