/*
 * Builds a road scene from a few simple meshes. The static landscape comes first, then the cars,
 * which are not static, and last the sky, fog, sun and camera. The camera stands at the near end
 * of the road and looks along z, the way the road runs. Tree heights and offsets come from the
 * shared random generator, so getting the same scene twice takes the same seed before the call.
 */
#include "support/SampleRoad.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

// An open cone of height 1 and base width 1, so that an object's scale is directly its size. No
// vertex is shared between sides: 7 sides make 21 vertices, and the 1500 of a car's detail make
// 4500.
MeshPtr Cone(int sides) {
    MeshData data{.subMeshes = {{}}};
    const auto rim = [&](int i) { return Quaternion::Euler(0, 360.f * i / sides, 0) * Vector3(0, 0, 0.5f); };
    for (int i = 0; i < sides; ++i) {
        for (const Vector3 corner : {Vector3::Up, rim(i), rim(i + 1)}) {
            data.subMeshes[0].push_back(data.positions.size());
            data.positions.push_back(corner);
        }
    }
    data.RecalculateNormals();
    return std::make_shared<Mesh>(data);
}

MaterialPtr Paint(uint32_t rgb, std::string_view shader = "Lit") {
    MaterialPtr material = Material::Create(shader);
    material->SetMainColor(Color::Rgb(rgb));
    return material;
}

Ref<MeshRenderer> Place(const MeshPtr& mesh, const MaterialPtr& material, Vector3 position, Vector3 scale,
                        bool isStatic = true) {
    const auto object = SceneObject::Create("Thing");
    object->SetLocalPosition(position);
    object->SetLocalScale(scale);
    object->SetStatic(isStatic);
    const auto renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(material);
    return renderer;
}

void Lay(const MaterialPtr& material, Vector3 middle, Vector2 size) {
    const auto renderer = Place(Mesh::Quad(), material, middle, Vector3(size, 1));
    renderer->Owner()->SetLocalEulerAngles({90, 0, 0});
    renderer->castShadows = false;
}

MaterialPtr Asphalt() {
    constexpr int side = 128;
    Bitmap picture(side, side);
    // The light colour falls in columns 41, 42, 84, 85 and 127, and in rows 0 to 39 of 128. That
    // makes thin dashes over about a third of a tile's length, with plain asphalt for the rest.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) picture.SetPixel(x, y, Color::Rgb(x % 43 > 40 && y < 40 ? 0xf4f2ee : 0x454851));
    MaterialPtr material = Material::Create("Lit");
    material->SetMainTexture(std::make_shared<Texture>(picture, TextureOptions{.mipmaps = true}));
    return material;
}

void BuildLandscape() {
    const MeshPtr tree = Cone(7);
    const MaterialPtr asphalt = Asphalt(), grass = Paint(0x5c9e4c), leaves = Paint(0x3f8a50), white = Paint(0xf4f2ee);
    // A hundred slices, with z from 0 to 990. Two blocks and ten trees in each make the 200 blocks
    // and 1000 trees.
    for (float z = 0; z < 1000; z += 10) {
        Lay(asphalt, {0, 0, z}, {12, 10});
        for (const float side : {-1.f, 1.f}) {
            // A strip 600 wide around 306 reaches from 6 to 606, so it begins where the road, 12
            // wide around 0, ends.
            Lay(grass, {side * 306, 0, z}, {600, 10});
            Place(Mesh::Cube(), white, {side * 7, 0.4f, z}, {0.3f, 0.8f, 9});
            for (int row = 0; row < 5; ++row)
                Place(tree, leaves, {side * (11 + row * 9), 0, z + Random::Range(-4.f, 4.f)},
                      {4.5f, Random::Range(6.f, 10.f), 4.5f});
        }
    }
    const MaterialPtr rock = Paint(0x5d7599);
    // The hills are the tree's mesh stretched to a width of 420. Their middles are 180 and 210
    // apart, so the bases overlap into one ridge.
    for (const float x : {-220.f, -40.f, 170.f}) Place(tree, rock, {x, 0, 560}, {420, Random::Range(50.f, 90.f), 200});
}

void BuildCars() {
    const MeshPtr detail = Cone(1500);
    const MaterialPtr glass = Paint(0x1c2433, "Lit Glossy");
    for (int i = 0; i < 6; ++i) {
        // The first car is in the middle at z 7. After it x alternates between 3 and -3, and each
        // car is 9 further on, up to z 52.
        const Vector3 place(i == 0 ? 0 : i % 2 * 6 - 3.f, 0.55f, 7.f + i * 9);
        const MaterialPtr paint = Paint(i % 2 ? 0xffc21a : 0xdd2222, "Lit Glossy");
        Place(Mesh::Cube(), paint, place, {1.8f, 0.6f, 4.2f}, false);
        Place(Mesh::Cube(), glass, place + Vector3(0, 0.5f, 0), {1.4f, 0.4f, 2}, false);
        Place(detail, paint, place + Vector3(0, 0.7f, 0), {1.3f, 0.15f, 1.8f}, false);
    }
}

}  // namespace

Ref<Camera> BuildSampleRoad() {
    BuildLandscape();
    BuildCars();
    Environment::Current().sky = Material::Create("Sky");
    Environment::Current().fog = true;
    Environment::Current().fogEnd = 1200;

    const auto sun = SceneObject::Create("Sun")->AddComponent<Light>();
    sun->Owner()->SetLocalEulerAngles({24, 192, 0});
    sun->color = Color::Rgb(0xfff0d0);
    sun->shadows = true;
    sun->shadowResolution = ShadowResolution::Low;

    const auto eye = SceneObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->SetLocalPosition({0, 3, 0});
    eye->SetLocalEulerAngles({3, 0, 0});
    const auto camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 70;
    return camera;
}
