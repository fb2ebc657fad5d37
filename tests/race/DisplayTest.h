#pragma once

#include "engine/canvas/Text.h"
#include "startup/AssetMgr.h"
#include "track/RaceTest.h"
#include "ui/PageMgr.h"

/// A `TestRace` on a wide oval with the real cameras, pickups and display, and one car that stands until it is moved.
class DisplayTest : public RaceTest {
protected:
    DisplayTest() {
        AssetMgr::LoadLocal();
        DestroyImmediate(Camera::Main()->Owner());
        cameras = Spawn("Cameras: { use: _RaceCamera }");
        hud = Spawn("Page: { use: kit/Screen, +PageMgr: {}, Hud: { use: _Hud } }")->Find("Hud");
        race.cam = cameras->GetComponentInChildren<TrackCamera>();
        car = Park(500);
        race.cam->traceCar = car;
        race.cam->SetEnabled(true);
        Step();
    }

    /// A racer that does not drive.
    Ref<CarDriving> Park(float meter) {
        CarDriving& parked = scene.Add(AI, meter);
        parked.SetEnabled(false);
        parked.laps = 1;
        Put(parked, meter);
        return &parked;
    }

    void Put(CarDriving& moved, float meter, float line = 0) const {
        moved.idxTrk = 0;
        moved.rateTrk = 0;
        track.F(moved.idxTrk, moved.rateTrk, meter);
        moved.meter = track.TD(moved.idxTrk, moved.rateTrk);
        moved.Owner()->SetPosition(track.C(moved.idxTrk, moved.rateTrk) + track.H(moved.idxTrk, moved.rateTrk) * line);
        moved.Owner()->SetRotation(Quaternion::LookRotation(track.V(moved.idxTrk, moved.rateTrk)));
    }

    template <class T>
    Ref<T> Panel(std::string_view path) const {
        return hud->Find(path)->GetComponent<T>();
    }
    std::string TextAt(std::string_view path) const { return Panel<Text>(path)->PlainText(); }

    TestRace scene{Oval()};
    Race& race = *scene.race;
    const Track& track = *scene.track;
    Ref<SceneObject> cameras, hud;
    Ref<CarDriving> car;
};
