#pragma once

#include "track/TestRace.h"

/// A race that is set up afresh for each input, on a track that is built once. Any exception in a hook, or a car that
/// leaves the finite world or the track's samples, ends the program.
class FuzzRace : public TestRace {
public:
    FuzzRace() : TestRace(SharedTrack(), /*framesPerSecond*/ 10) {
        Add(Identity::AI, 100);
        Step();
    }

    ~FuzzRace() {
        for (const Ref<SceneObject> root : World::Roots())
            if (root != track->Owner()) DestroyImmediate(root);
    }

    void RunChecked(float seconds) {
        Run(seconds, [this] {
            for (const Ref<CarDriving> car : race->sorted) {
                const bool isFinite = car->Owner()->Position().IsFinite() && car->Owner()->Forward().IsFinite() &&
                                      car->physic->spd.IsFinite() && std::isfinite(car->meter);
                if (!isFinite || car->idxTrk < 0 || car->idxTrk >= track->Count()) std::abort();
            }
        });
    }

private:
    static Ref<Track> SharedTrack() {
        static const Ref<Track> shared = TestTrack::Build(TestTrack::Circle(400));
        return shared;
    }

    Log::Tap abortOnErrors{[](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error && !text.starts_with("Invalide") && !text.starts_with("TRK_BY_POS")) std::abort();
    }};
};
