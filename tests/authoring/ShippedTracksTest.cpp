/*
 * Tries the baked tracks against the data table that lists them. The fixture mounts the content
 * before it loads the data, and the tests then load scenes by the names in the rows. One test
 * drives a car round the bare road, one looks up the assets and scene roots of the day and night
 * versions, and one checks the events of a single course.
 */
#include "data/DictTrack.h"
#include "data/ShippedData.h"
#include "engine/assets/Content.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "fx/TrackEvent.h"
#include "support/WorldTest.h"
#include "track/TestRace.h"

namespace {

class ShippedTracksTest : public WorldTest {
protected:
    ShippedTracksTest() {
        MountBakedContent();
        LoadShippedData();
    }

    // Row numbers start at 1 and the search stops at the first missing one, so a gap in the table
    // would hide the rows after it. The lower bound on the count catches that, and keeps the loops
    // over the rows from passing on an empty table.
    static std::vector<const Tolvenmark::VDictTrackInfo*> Rows() {
        std::vector<const Tolvenmark::VDictTrackInfo*> rows;
        while (const auto* row = Data::Track().GetTrackInfo(rows.size() + 1)) rows.push_back(row);
        EXPECT_GE(rows.size(), 13u);
        return rows;
    }

    /// The scene's track alone, which starts no race.
    static Ref<Track> LoadRoad(const std::string& name) {
        World::Reset();
        Scenes::LoadNow("Track" + name);
        Track::single->SetEnabled(false);
        for (const Ref<SceneObject> root : Scenes::ActiveRoots())
            if (root != Track::single->Owner()) DestroyImmediate(root);
        return Track::single;
    }
};

TEST_F(ShippedTracksTest, AnAiCarLapsEachInEveryListedDirection) {
    // Turns the length of a lap into a time limit: 3000 m allow 100 seconds. A car that gets stuck
    // thus ends the loop, and the check against goal then fails.
    constexpr float slowestMetresPerSecond = 30;
    for (const auto* row : Rows()) {
        if (row->m_strIcon == "RandomTrack") continue;
        SCOPED_TRACE(row->m_strIcon + (row->m_bReverse ? " reversed" : ""));
        const Ref<Track> track = LoadRoad(row->m_strIcon);
        EXPECT_EQ(track->offroad, row->m_bOffRoad);
        track->ChooseDirection(row->m_bReverse);
        TestRace race(track);
        const CarDriving& car = race.Add(CarDriving::Identity::AI, track->startMeter);
        race.Go();
        // Counts one lap from wherever the car stands at the start, not from meter 0.
        const float goal = car.GetTotalMeter() + track->total_distance;
        float widest = 0, highest = 0;
        while (car.GetTotalMeter() < goal && race.Clock() < track->total_distance / slowestMetresPerSecond) {
            race.Step();
            const Vector3 offset = car.Owner()->Position() - track->M(car.idxTrk, car.rateTrk);
            // Leaves height out, so a jump does not count as leaving the road. The height is
            // measured separately, along the road's own up direction.
            widest = std::max(widest, offset.XZ().Length());
            highest = std::max(highest, Vector3::Dot(offset, track->U(car.idxTrk, car.rateTrk)));
        }
        EXPECT_GE(car.GetTotalMeter(), goal);
        EXPECT_LT(widest, Vector3::Distance(track->M(0), track->LF(0)));
        // Works both ways: a track with jumps must lift the car more than 1 m, and a track without
        // any must not.
        EXPECT_EQ(highest > 1, std::ranges::max(track->jumpRates) > 0) << "cars fly at jumps, and only there";
    }
}

TEST_F(ShippedTracksTest, EachHasWhatARaceAndTheLobbyAskFor) {
    for (const auto* row : Rows()) {
        const std::string& name = row->m_strIcon;
        // The scene name is built from m_strIcon alone, so a reversed row would only load the same
        // scene again.
        if (row->m_bReverse || name == "RandomTrack") continue;
        SCOPED_TRACE(name);
        for (const char* prefix : {"", "Icon", "TrackBack"}) EXPECT_TRUE(FindAsset<Texture>(prefix + name)) << prefix;
        for (const auto [time, wet] : {std::pair("", "(65)"), {"(Night)", "(100)"}}) {
            Scenes::LoadNow("Track" + name + time);
            for (const char* root : {"_Light", "_Field", "_Events"})
                EXPECT_TRUE(SceneObject::FindInScenes(root)) << root;
            const MaterialPtr road =
                SceneObject::FindInScenes("_Road")->Child(0)->GetComponent<MeshRenderer>()->SharedMaterial();
            EXPECT_TRUE(FindAsset<Texture>(road->MainTexture()->name + wet));
            EXPECT_EQ(road->GetFloat("_Night") > 0, *time != 0);
        }
        // Belongs to the scene loaded last, which is the night version.
        const Track& track = *Track::single;
        const auto isOnMap = [&](Vector3 place) {
            // Shifts the place first and scales it afterwards. The result must fall in a unit
            // square centred on 0.
            return Rect{-0.5f, -0.5f, 1, 1}.Contains((place.XZ() + track.miniOffset) * track.miniScale);
        };
        EXPECT_TRUE(std::ranges::all_of(track.center, isOnMap));
    }
}

TEST_F(ShippedTracksTest, TheTutorialHasItsTwoHelicoptersInOrder) {
    Scenes::LoadNow("TrackLicenseCourse");
    const std::vector<Ref<TrackEvent>>& events = World::FindFirst<TrackEventMgr>()->events;
    // Stops the test here if the count is wrong, since both entries are indexed below.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->Name(), "heli0");
    // The second event's reach begins distance before its meter, and even that must come after the
    // first event.
    EXPECT_LT(events[0]->meter, events[1]->meter - events[1]->distance);
    // Poses the animation directly, without stepping the world.
    events[1]->animations.at(0).Sample(3);
    EXPECT_LT(Vector3::Distance(events[1]->Owner()->Find("Helicopter")->Position(), events[1]->Owner()->Position()),
              20);
}

}  // namespace
