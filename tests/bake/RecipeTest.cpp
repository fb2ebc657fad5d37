/*
 * Checks recipes by measuring what they make, not by comparing it with stored results. Meshes are
 * judged by the volume they enclose and by the way their triangles face. Sounds are rendered to
 * samples, then judged by length, peak and the number of cycles in a stretch of time.
 */
#include <gtest/gtest.h>

#include "bake/mesh/MeshRecipe.h"
#include "bake/sound/SoundRecipe.h"

namespace {

TEST(MeshRecipe, BuildsClosedSolidsThatFaceOutwards) {
    // The mirrored box counts 4 because mirroring in x and z makes four boxes of 1. The cone is a
    // third of its cylinder, 3π / 3, and the torus 2π² · 2 · 0.5². Both extrusions are the same L
    // of area 3, but the last winds the other way, starts at the inner corner and has a spare
    // point on an edge.
    const std::pair<const char*, float> volumes[] = {
        {"box: [1, 2, 3]", 6},
        {"{ box: 1, position: [2, 0, 0], rotation: [0, 30, 0], mirror: xz }", 4},
        {"{ box: 1, scale: [-2, 1, 1], repeat: { count: 3, position: [0, 5, 0] } }", 6},
        {"{ box: 2, bevel: 0.01 }", 8},
        {"{ cylinder: [1, 3], topRadius: 0, sides: 96 }", Math::Pi},
        {"{ sphere: 1, sides: 96, smooth: true }", 4 * Math::Pi / 3},
        {"{ torus: [2, 0.5], sides: 96, tubeSides: 96 }", Math::Pi * Math::Pi},
        {"{ extrude: [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], depth: 2 }", 6},
        {"{ extrude: [[1, 1], [2, 1], [2, 0], [1, 0], [0, 0], [0, 2], [1, 2]], depth: 2 }", 6},
    };
    for (const auto& [recipe, expected] : volumes) {
        MeshBuilder builder;
        // Away from the origin, a missing face would change the sum below; for a closed mesh the
        // place makes no difference.
        builder.placement = Matrix4::Compose({1, 2, 3}, {}, Vector3::One);
        AddMeshRecipe(builder, Node::ParseYaml(recipe, "recipe"));
        const MeshData& mesh = builder.Data();
        EXPECT_EQ(mesh.Fault(), "");
        double volume = 0;
        for (size_t index = 0; index < mesh.subMeshes[0].size(); index += 3) {
            const uint32_t* corner = &mesh.subMeshes[0][index];
            const Vector3 a = mesh.positions[corner[0]];
            const Vector3 area = Vector3::Cross(mesh.positions[corner[1]] - a, mesh.positions[corner[2]] - a);
            // The signed volume of the tetrahedron between the origin and this triangle. Triangles
            // that face the origin subtract, so a closed solid sums to its own volume.
            volume += Vector3::Dot(a, area) / 6;
            ASSERT_GT(Vector3::Dot(area, mesh.normals[corner[0]]), 0) << recipe;
        }
        EXPECT_NEAR(volume, expected, expected * 0.005f) << recipe;
    }
}

std::vector<int16_t> Render(const char* recipe) {
    return Synth::Render(
        ReadSoundRecipe(Node::ParseYaml(recipe, "recipe"), Node::ParseYaml("beep: { pitch: 100 }", "")));
}

int CyclesBetween(const std::vector<int16_t>& samples, float from, float to) {
    int cycles = 0;
    // Counts rises through zero. Starting one sample late keeps index - 1 in range when from is 0.
    for (int index = from * Synth::sampleRate + 1; index < to * Synth::sampleRate; ++index)
        cycles += samples.at(index - 1) < 0 && samples.at(index) >= 0;
    return cycles;
}

TEST(SoundRecipe, PlaysPatternsInTimeAndInTune) {
    // At 240 beats a minute a bar lasts 1 s. The layer rests in the first bar, plays in the
    // second, and repeats in the third 12 semitones up, so 440 Hz becomes 880.
    const auto samples = Render(
        "{ tempo: 240, bars: 3, peak: 0.5, layers: { use: beep, notes: 'A4:4 .:4 | C#5:4 x:4', gate: 1, release: 0, "
        "bars: [1, 3], transpose: [0, 12] } }");
    EXPECT_EQ(samples.size(), 3u * Synth::sampleRate);
    EXPECT_NEAR(std::ranges::max(samples), INT16_MAX / 2, 2);
    // Each window covers 0.2 s inside a 0.25 s note, clear of its edges: 440 Hz gives 88 cycles.
    for (const auto [start, hertz] : {std::pair{0.f, 0}, {1.f, 440}, {1.25f, 0}, {1.5f, 554}, {1.75f, 100}, {2.f, 880}})
        EXPECT_NEAR(CyclesBetween(samples, start + 0.02f, start + 0.22f), hertz * 0.2f, 1) << start;
}

TEST(SoundRecipe, LoopsWithoutASeam) {
    // The note runs from 0.3 to 0.6 s in a loop of 0.5 s, so its last 0.1 s must wrap round to the
    // start.
    const auto samples = Render("{ seconds: 0.5, loop: true, layers: { pitch: 101.5, at: 0.3, hold: 0.3 } }");
    EXPECT_NEAR(CyclesBetween(samples, 0, 0.1f), 10, 1);
    EXPECT_LT(std::abs(samples.front() - samples.back()), 500);
}

}  // namespace
