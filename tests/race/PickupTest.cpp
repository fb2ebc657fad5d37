/*
 * Checks the tokens laid on the road from the plan to the gold counter. BuildScenario fills
 * items.scenario with groups of slots, the car is put onto those slots to collect them, and
 * flights carry the gold to the race's GoldMeasure. The race info is credited on contact and the
 * counter on landing, so the two differ while gold is in the air. A plan has to be built before a
 * slot can be visited.
 */
#include "engine/render/Camera.h"
#include "race/DisplayTest.h"
#include "race/DropItemMgr.h"
#include "race/GoldMeasure.h"
#include "support/Allocations.h"

class Pickups : public DisplayTest {
protected:
    Pickups() {
        // The items are spawned by a member initialiser, which runs before this body, so their
        // address is already good here.
        race.dropitems = &items;
        race.goldMeasure = Panel<GoldMeasure>("Top/Gold");
        // Static, so a landing time left by one test would otherwise carry over into the next.
        DropItemFly::next_end_time = 0;
    }

    // Counts tokens and not their worth: a GoldX4 counts once.
    int Laid(DropItemType kind) const {
        int count = 0;
        for (const DropEvent& group : items.scenario)
            count += std::ranges::count(group.slots, kind, &DropEvent::Slot::type);
        return count;
    }

    /// Moves the car onto the token, or so far to its right.
    void Visit(const DropEvent::Slot& slot, float beside = 0) {
        // The dot product keeps just the sideways part of the token's offset, with its sign, so
        // that beside can be added to it.
        const Vector3 across = track.H(slot.idxTrk, slot.rateTrk);
        Put(*car, slot.distance, Vector3::Dot(across, slot.position - track.C(slot.idxTrk, slot.rateTrk)) + beside);
        Step();
    }

    DropItemMgr& items = *Spawn("DropItems: { use: _DropItems }")->GetComponent<DropItemMgr>();
};

TEST_F(Pickups, PlansBlueThenFourGoldThenGold) {
    // The first number asked for includes the blues. For 60 and 2, 45 tokens are laid; the 15
    // golds left over turn five of them into GoldX4, at 3 more apiece: 38 + 5 * 4 + 2 = 60. 3 is
    // too few for a chain and lays nothing, 12 is cut to 10, and 500 stops at 45 tokens of four.
    const struct {
        int golds, blues, laidGold, laidX4, laidBlue;
    } cases[] = {{60, 2, 38, 5, 2}, {3, 1, 0, 0, 0}, {12, 0, 10, 0, 0}, {500, 0, 0, 45, 0}, {-7, 0, 0, 0, 0}};
    for (const auto& [golds, blues, laidGold, laidX4, laidBlue] : cases) {
        items.BuildScenario(golds, blues);
        EXPECT_EQ(Laid(DropItemType::Gold), laidGold) << golds;
        EXPECT_EQ(Laid(DropItemType::GoldX4), laidX4) << golds;
        EXPECT_EQ(Laid(DropItemType::Blue), laidBlue) << golds;
    }
}

TEST_F(Pickups, ARoadTooNarrowForAChainGetsItDownTheMiddle) {
    // Both edges have to be moved before the plan is built, since the plan fits its chains to the
    // road it finds.
    for (int i = 0; i < track.Count(); ++i) {
        scene.track->left[i] = track.C(i) - track.H(i) * 2;
        scene.track->right[i] = track.C(i) + track.H(i) * 2;
    }
    items.BuildScenario(5, 0);
    for (const DropEvent::Slot& slot : items.scenario.at(0).slots)
        EXPECT_NEAR(Vector3::Distance(slot.position, track.C(slot.idxTrk, slot.rateTrk)), 1, 0.01f);
}

TEST_F(Pickups, EveryTokenOfEveryLapCanBeCollectedAndIsCounted) {
    items.BuildScenario(60, 2);
    // Walks a copy, so that whatever the steps do to items.scenario cannot upset the loop.
    for (const DropEvent& group : std::vector(items.scenario)) {
        // A group belongs to a lap, so the car has to be in that lap before it touches the tokens.
        car->laps = group.minLaps;
        for (const DropEvent::Slot& slot : group.slots) Visit(slot);
        Put(*car, group.slots.back().distance + 11);
        Step();
    }
    // 38 single golds and five tokens of four.
    EXPECT_EQ(race.curRaceInfo->getGroundGold, 58);
    EXPECT_EQ(race.curRaceInfo->getGroundBlue, 2);
    EXPECT_EQ(race.goldMeasure->gold, 38) << "the rest is in the air";

    StepSeconds(5);
    EXPECT_EQ(TextAt("Top/Gold/Count"), "+58");
    StepSeconds(4);
    EXPECT_FALSE(race.goldMeasure->Owner()->ActiveSelf());
    EXPECT_TRUE(items.Owner()->GetComponentsInChildren<DropItemFly>().empty());
}

TEST_F(Pickups, ReachesAMetreBeyondTheCarsSideUntilItFinishes) {
    items.BuildScenario(5, 0);
    const auto slots = items.scenario.at(0).slots;
    // 2.1 to the side misses and 1.8 collects, so the reach ends between the two.
    Visit(slots[0], 2.1f);
    EXPECT_EQ(race.curRaceInfo->getGroundGold, 0);
    Visit(slots[1], 1.8f);
    EXPECT_EQ(race.curRaceInfo->getGroundGold, 1);
    // From here on even a car right on a token collects nothing.
    car->fixPosRacer = true;
    Visit(slots[2]);
    EXPECT_EQ(race.curRaceInfo->getGroundGold, 1);
}

TEST_F(Pickups, FlightsFiredTogetherLandInTurn) {
    items.BuildScenario(0, 0);
    const int before = items.Owner()->ChildCount();
    std::vector<Ref<DropItemFly>> fired;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            const Ref<DropItemFly> flight = items.Fly(DropItemType::Gold);
            // Landed, a flight flies again, so that a race makes each only once.
            if (round == 1) EXPECT_NE(std::ranges::find(fired, flight), fired.end());
            fired.push_back(flight);
            flight->FireAt(car->physic->bounds, nullptr, true);
        }
        // The looks come at 0.95, 1.07, 1.19, 1.31 and 1.43 s and find 0 to 4 landed, so one
        // flight lands in each gap of 0.12 s.
        StepSeconds(0.95f);
        for (int landed = 0; landed <= 4; ++landed) {
            EXPECT_EQ(race.goldMeasure->gold, 4 * round + landed);
            StepSeconds(0.12f);
        }
        StepSeconds(1);
    }
    EXPECT_EQ(items.Owner()->ChildCount() - before, 4) << "the flights of the first round; the plan made the bursts";
}

TEST_F(Pickups, TheGoldOfAStretchOfFourGoldTokensFliesAndBurstsOnWhatThePlanMade) {
    const int laid = 3 * 3 * DropEvent::MAX_DROP;  // three laps of three groups
    race.curRaceInfo->maxLaps = 3;
    // Turning a single gold into a GoldX4 adds 3, so 12 golds beyond a full road make four such
    // tokens.
    items.BuildScenario(laid + 3 * 4, 0);
    ASSERT_EQ(Laid(DropItemType::GoldX4), 4);
    for (const Ref<Camera> camera : Camera::All()) camera->cullingMask = 0;  // what is drawn is not counted
    Step();
    const int made = items.Owner()->ChildCount();
    int64_t before = 0;
    // The second round tells the items' own room from the world's lists, which grow in the first.
    for (int round = 1; round <= 2; ++round) {
        // Taken anew in each round, so the check after the loop covers the second round alone.
        before = AllocationCount();
        for (int token = 0; token < DropEvent::MAX_DROP; ++token)
            for (int gold = 0; gold < DropItem::GoldInX4; ++gold)
                items.Fly(DropItemType::Gold)->FireAt(car->physic->bounds, nullptr, true);
        StepSeconds(5);
        EXPECT_EQ(race.goldMeasure->gold, round * DropEvent::MAX_DROP * DropItem::GoldInX4);
        EXPECT_EQ(items.Owner()->ChildCount(), made) << round;
    }
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(Pickups, AMagnetDrawsTheTokensJustAheadIntoTheCarsLane) {
    items.BuildScenario(5, 0);
    Step();
    const DropEvent& group = items.scenario.at(0);
    const auto lineOf = [&](const DropEvent::Slot& slot) {
        const Vector3 across = track.H(slot.idxTrk, slot.rateTrk);
        return Vector3::Dot(across, slot.item->Owner()->Position() - track.C(slot.idxTrk, slot.rateTrk));
    };
    const float near = lineOf(group.slots[0]), far = lineOf(group.slots[4]);
    // 4 to the side of the first token, on the side towards the middle of the road.
    const float lane = near > 0 ? near - 4 : near + 4;
    // The round without a magnet shows that the tokens stay put by themselves.
    for (const float magnet : {0.f, 30.f}) {
        race.magnetForDrop = magnet;
        for (int frame = 0; frame < 30; ++frame) {
            // Put back every frame, which holds the car 15 m short of the first token while the
            // magnet works.
            Put(*car, group.slots[0].distance - 15, lane);
            Step();
        }
        EXPECT_NEAR(lineOf(group.slots[4]), far, 1e-3f) << "60 m ahead";
        if (magnet == 0) EXPECT_NEAR(lineOf(group.slots[0]), near, 1e-3f);
    }
    EXPECT_LT(std::abs(lineOf(group.slots[0]) - lane), 3);
}
