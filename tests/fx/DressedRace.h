/*
 * Sets up a race for tests with shipped content: the road is loaded before TestRace takes it, the
 * effects are expanded from their scene file, and AddPainted enters dressed cars.
 */
#pragma once

#include "bake/MemoryBakeJob.h"
#include "bake/TemplateStep.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "fx/CarRendering.h"
#include "startup/AssetMgr.h"
#include "support/WorldTest.h"
#include "track/TestRace.h"

/// A `TestRace` on a shipped track, with the shipped cars and the race scene's effects.
class DressedRace : public TestRace {
public:
    explicit DressedRace(bool night = false) : TestRace(LoadRoad(night)) {
        race->isNight = night;
        MemoryBakeJob job("content/scenes/_RaceEffects.yaml");
        const Node effects = Node::ParseYaml(job.ReadFile(job.Source()), job.Source());
        Instantiate(Templates::Build(ExpandTemplate(job, effects), false).at(0));
        WorldTest::Step();
    }

    // The colour is set before the step and OnReady is called after it, so the new component has
    // been through a frame by then.
    CarDriving& AddPainted(const std::string& model, Identity identity, float metres, Color paint) {
        const Ref<SceneObject> object = AssetMgr::obj->InstantiateCar(model);
        CarDriving& car = Enter(object, identity, metres);
        const Ref<CarRendering> look = object->AddComponent<CarRendering>();
        car.render = look;
        look->SetColor(paint, track->cubemap);
        Step();
        look->OnReady();
        return car;
    }

private:
    // Static, because it runs before the base class is constructed. The flares come second and
    // additively, which keeps the track's scene loaded.
    static Ref<Track> LoadRoad(bool night) {
        AssetMgr::LoadLocal();
        ShaderReplacer::Init();
        Scenes::LoadNow(night ? "TrackClipField(Night)" : "TrackClipField");
        Scenes::LoadNow("Flares", SceneMode::Additive);
        Track::single->SetEnabled(false);  // or it would start the real race
        Track::single->ChooseDirection(false);
        return Track::single;
    }
};
