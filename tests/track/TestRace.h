/*
 * Builds a small race around a given track and drives it frame by frame for tests. The constructor
 * sets up the race's components and a camera, then cars are added, Go starts the clock, and Step
 * or Run moves the world. Each step ranks the cars and places the camera from where the last frame
 * left them, and then steps the world. At least one car must be in before the first step, because
 * the camera follows the traced car.
 */
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "race/Handle.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/RecordTime.h"
#include "race/TrackCamera.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "track/ReplayInfo.h"
#include "track/TestTrack.h"

/// A race with cars and nothing to see or hear. The race's components sit on an inactive object and only hold state:
/// this class does the little that cars need of them each frame.
class TestRace {
public:
    using Identity = CarDriving::Identity;

    explicit TestRace(Ref<Track> road, float framesPerSecond = 60) : track(road), frameSeconds(1 / framesPerSecond) {
        const Ref<SceneObject> holder = SceneObject::Create("Race");
        // Switched off before the first component is added, so that none of them is ever added to
        // an active object.
        holder->SetActive(false);
        Race::single = race = holder->AddComponent<Race>();
        race->curRaceInfo = std::make_shared<RaceInfo>();
        race->record = holder->AddComponent<RecordTime>();
        race->handle = holder->AddComponent<Handle>();
        race->cam = holder->AddComponent<TrackCamera>();
        race->enableCinema = false;
        race->ready = true;
        // The list is static and would carry the records of an earlier scene into this one.
        Race::curReplays.clear();

        eye = SceneObject::Create("Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
    }

    /// A saloon with the default stats, outside the race.
    static Ref<CarPhysic> MakeCar() {
        const Ref<SceneObject> object = SceneObject::Create("Car");
        // The car stays inactive until its body, bounds and wheels are in place, and is switched
        // on as the last thing.
        object->SetActive(false);
        const Ref<CarPhysic> physic = object->AddComponent<CarPhysic>();
        physic->body = SceneObject::Create("Body", object);
        physic->bounds = Bounds::Around({0, 0.75f, 0}, {1.9f, 1.2f, 4.4f});
        for (int i = 0; Wheel & wheel : physic->wheels) {
            wheel.transform = SceneObject::Create("Wheel", object);
            // Even wheels are on the left and odd ones on the right, the first two in front: 0 is
            // front left and 3 is rear right.
            wheel.transform->SetLocalPosition({i % 2 == 0 ? -0.8f : 0.8f, 0.35f, i < 2 ? 1.3f : -1.4f});
            wheel.transform->SetLocalScale(Vector3::One * 0.35f);
            ++i;
        }
        object->SetActive(true);
        return physic;
    }

    CarDriving& Add(Identity identity, float metres, int replayIdx = 0) {
        return Enter(MakeCar()->Owner(), identity, metres, replayIdx);
    }

    /// The first car is the one that the camera follows.
    CarDriving& Enter(Ref<SceneObject> model, Identity identity, float metres, int replayIdx = 0) {
        const Ref<CarDriving> car = model->AddComponent<CarDriving>();
        // Must come before the car is initialised and enabled, since a ghost loads its record
        // during this call: tests read its data as soon as AddGhost returns.
        car->replayIdx = replayIdx;
        // The fifth argument is whether the car is on the player's team, which holds for the first
        // car alone. It has to be worked out before traceCar is set below.
        car->Init(*race, 1, "Car", identity, !race->traceCar, metres, 0);
        car->SetEnabled(true);
        if (!race->traceCar) race->traceCar = car;
        race->sorted.push_back(car);
        if (car->isRacer) race->sortedRacer.push_back(car);
        return *car;
    }

    CarDriving& AddGhost(const Tolvenmark::ByteList& record) {
        race->curRaceInfo->replayUsage = ReplayUsage::ThirdParty;
        Race::curReplays.push_back(std::make_shared<ReplayBaseInfo>());
        Race::curReplays.back()->data = std::make_shared<Tolvenmark::VEventBuff>(record);
        // The record was appended just above, so its index is the last one in the list.
        return Add(Identity::Ghost, 0, static_cast<int>(Race::curReplays.size()) - 1);
    }

    /// As the race starts: its clock, with room for the lap times, and each car's boost ready to end.
    void Go() {
        race->isGo = true;
        race->record->Go(0);
        // Reaches just the cars that have been added so far, so Go belongs after them. It may be
        // called again to restart the clock for a ghost.
        for (const Ref<CarDriving> car : race->sorted) car->PrepareBoost();
    }

    float Clock() const { return race->record->GetElapsed(); }

    void Step() {
        Rank();
        FollowTraceCar();
        World::Step(frameSeconds);
    }

    template <class EachFrame>
    void Run(float seconds, EachFrame afterFrame) {
        // The frames are counted in advance and rounded, so that small errors in the frame time
        // neither add nor lose one: 0.2 s is 12 frames at 60 per second and 6 at 30.
        for (int left = Math::RoundToInt(seconds / frameSeconds); left > 0; --left) {
            Step();
            afterFrame();
        }
    }
    void Run(float seconds) {
        Run(seconds, [] {});
    }

    void Rank() {
        // Negated so that the car furthest ahead comes first. The uid settles ties, so cars level
        // with each other keep the same order on each run: at 30, 50 and 50 m, uids 1, 2 and 3
        // rank as 2, 3, 1.
        std::ranges::sort(race->sorted, {}, [](Ref<CarDriving> car) { return std::pair(-car->meter, car->uid); });
        std::ranges::sort(race->sortedRacer, {},
                          [](Ref<CarDriving> car) { return std::pair(-car->GetTotalMeter(), car->uid); });
        for (int place = 0; const Ref<CarDriving> car : race->sorted) car->posAll = place++;
        for (int place = 0; const Ref<CarDriving> car : race->sortedRacer) car->posRacer = place++;
    }

    Ref<Track> track;
    Ref<Race> race;
    float frameSeconds;

private:
    void FollowTraceCar() {
        const CarDriving& car = *race->traceCar;
        const Vector3 ahead = track->V(car.idxTrk, car.rateTrk);
        // Halfway between the track's own point and the car, so a move to the side shifts the
        // camera by half as much.
        const Vector3 abreast = Vector3::Lerp(track->M(car.idxTrk, car.rateTrk), car.Owner()->Position(), 0.5f);
        eye->SetPosition(abreast - ahead * 16 + Vector3::Up * 8);
        eye->LookAt(abreast + ahead * 10);
    }

    Ref<SceneObject> eye;
};
