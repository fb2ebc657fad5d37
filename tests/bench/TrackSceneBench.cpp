/*
 * Times the baking of each track's scenes and the gathering of what a camera following the track
 * would draw. The benchmarks are registered while static objects are initialised, a pair for every
 * file in the tracks folder, so a new track needs no change here. Both mount the baked content
 * first and leave the world reset.
 */
#include <benchmark/benchmark.h>

#include "bake/MemoryBakeJob.h"
#include "bake/track/TrackScene.h"
#include "engine/assets/Content.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "track/Track.h"

namespace {

void BakeTrack(benchmark::State& state, const std::string& name) {
    MountBakedContent();
    for (auto _ : state) {
        MemoryBakeJob job("content/tracks/" + name + ".yaml");
        BakeTrackScenes(job);
        // Inside the timed loop, so clearing the world counts as part of each bake.
        World::Reset();
    }
}

/// Culls the view of a chase camera all round the lap, and gathers what it would draw.
void ViewTrack(benchmark::State& state, const std::string& name) {
    constexpr int samplesPerView = 10;
    MountBakedContent();
    Graphics::SetRehearsal(true);
    Scenes::LoadNow("Track" + name);
    // Fetched only after the scene has been loaded.
    const Track& track = *Track::single;
    const Ref<SceneObject> eye = SceneObject::Create("Eye")->AddComponent<Camera>()->Owner();
    double triangles = 0;
    int sample = 0;
    for (auto _ : state) {
        sample = track.I(sample + samplesPerView);
        eye->SetPosition(track.M(sample) + Vector3::Up * 6);
        eye->LookAt(track.M(sample) + track.V(sample) * 30);
        Graphics::DrawFrame();
        triangles += Graphics::Statistics().triangles;
    }
    // The sum over all views divided by their number gives the average per view.
    state.counters["triangles"] = triangles / state.iterations();
    // The rehearsal setting is global and would otherwise stay on for the benchmarks that run
    // next.
    Graphics::SetRehearsal(false);
    World::Reset();
}

const bool registered = [] {
    std::error_code absent;
    // With the error code a missing folder gives an empty range instead of an exception, and no
    // benchmark is registered. The path is relative, so the result depends on the working folder.
    for (const auto& entry : std::filesystem::directory_iterator("content/tracks", absent)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().stem();
        benchmark::RegisterBenchmark(("BakeTrack/" + name).c_str(), BakeTrack, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("ViewTrack/" + name).c_str(), ViewTrack, name)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(200);
    }
    return true;
}();

}  // namespace
