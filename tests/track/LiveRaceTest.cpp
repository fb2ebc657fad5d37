/*
 * Tests how a rival's car follows the states and events that come over the network, and which of
 * them are turned away. The course test links two cars directly, one sending and one following,
 * and measures distance and jumps while states stop and return. The other tests feed hand-made
 * actions to the race, each an id byte followed by a body: 0 is a driving state, 1 the start time
 * and 2 a roll-over. Several of them check the car before the next frame, so they rely on an
 * action taking effect as it is received.
 */
#include "account/AccountData.h"
#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "track/RaceTest.h"

using namespace Tolvenmark;

namespace {

template <class Body>
ByteList ActionOf(uint8_t id, const Body& body) {
    VEventBuff buff;
    buff.Put(id);
    body.Serialize(buff);
    return *buff.GetBuff();
}

class RemoteOnTheCourse : public CourseTest {};
IN_ALL_CONDITIONS(RemoteOnTheCourse);

TEST_P(RemoteOnTheCourse, FollowsLateAndMissingStatesWithoutJumping) {
    CarDriving& own = scene.Add(AI, 10);
    CarDriving& remote = scene.Add(FromNet, 10);
    own.InitNet(1, true);
    remote.InitNet(1, false);
    // Hands the states of one car to the other without a network. Both carry the same net id, one
    // as the sender and one as the receiver.
    own.simulateNetTarget = &remote;
    remote.isGhostMode = true;
    scene.Run(1);
    scene.Go();

    float furthest = 0, biggestJerk = 0;
    bool boosted = false;
    Vector3 lastPlace = PlaceOf(remote);
    const auto watch = [&] {
        const Vector3 step = PlaceOf(remote) - std::exchange(lastPlace, PlaceOf(remote));
        // The distance moved in a frame, as a speed, less the speed that the car claims. Smooth
        // driving leaves little, while a correction of 1 m within one frame at 60 frames per
        // second would add 60 m/s.
        biggestJerk = std::max(biggestJerk, (step / scene.frameSeconds - remote.physic->spd).XZ().Length());
        furthest = std::max(furthest, Vector3::Distance(PlaceOf(own), PlaceOf(remote)));
        boosted |= remote.physic->isBooster;
    };
    scene.Run(50, watch);
    EXPECT_LT(furthest, 7);
    EXPECT_TRUE(boosted);
    EXPECT_GE(remote.laps, 3);

    // The sender drives on in silence. The follower has to drive by itself for 3 s and then find
    // its way back without a visible jump, which is why the jerk is checked after all three runs.
    own.sendToNet = false;
    scene.Run(3, watch);
    EXPECT_TRUE(remote.physicSimulate) << "the AI has taken over";
    own.sendToNet = true;
    scene.Run(8, watch);
    EXPECT_LT(Vector3::Distance(PlaceOf(own), PlaceOf(remote)), 10);
    EXPECT_LT(biggestJerk, 25) << "in m/s beyond its own speed";

    own.physic->StartAbalone(3, false);
    scene.Run(0.5f);
    EXPECT_TRUE(remote.physic->isAbalone);
    EXPECT_LT(Vector3::Distance(PlaceOf(own), PlaceOf(remote)), 5);
}

class LiveRace : public RaceTest {
protected:
    static constexpr int Peer = 7;

    LiveRace() {
        AccountData::Init();
        remote.InitNet(Peer, false);
        // The race finds the car of an incoming action by its sender, so the rival must be entered
        // under the peer's id before anything is received.
        scene.race->NetReplaceCarDriving(Peer, &remote);
        scene.Go();
        scene.Run(1);
    }

    // A state that passes the checks: it is stamped with the present clock, and its position and
    // sample agree. Tests spoil one thing at a time.
    NetDrive SyncAt(int sample) const {
        NetDrive state;
        state.chunk = NetDrive::CHUNK_SYNC_POS | NetDrive::CHUNK_LAPS;
        state.time = scene.Clock();
        state.pos = scene.track->C(sample);
        state.idxTrk = sample;
        state.laps = 2;
        return state;
    }
    void Receive(const ByteList& action, int sender = Peer) { scene.race->ReceiveAction(sender, action); }

    TestRace scene{Oval()};
    // The scene must be declared before the two cars that are added to it, and this car before the
    // rival, since the first to enter becomes the traced car.
    CarDriving& own = scene.Add(Control, 100);
    CarDriving& remote = scene.Add(FromNet, 300);
};

TEST_F(LiveRace, StatesAreSmallAndEveryThirdIsReliable) {
    NetDrive state;
    EXPECT_EQ(ActionOf(0, state).size(), 30u);
    std::vector<bool> reliable;
    // The state with chunks is reliable in itself and does not count, so the fourth call is the
    // third plain state.
    for (const uint8_t chunk : {0, 0, 31, 0, 0}) {
        state.chunk = chunk;
        reliable.push_back(state.IsReliable());
    }
    EXPECT_EQ(reliable, (std::vector{false, false, true, true, false}));
    state.chunk = 31;
    EXPECT_EQ(ActionOf(0, state).size(), 47u);
}

TEST_F(LiveRace, DropsImpossibleStatesAndTakesASoundOne) {
    const std::function<void(NetDrive&)> damages[] = {
        [](NetDrive& s) { s.idxTrk = 1000; },
        [](NetDrive& s) { s.idxTrk = -1; },
        [](NetDrive& s) { s.rateTrk = 7; },
        [](NetDrive& s) { s.pos.y = std::nanf(""); },
        [](NetDrive& s) { s.spd.x = 1e30f; },
        [](NetDrive& s) { s.time = Math::Infinity; },
        [](NetDrive& s) { s.laps = 200; },
        [](NetDrive& s) { s.laps = 0; },
        [](NetDrive& s) { s.laps = 1, s.time = 900; },
    };
    const Vector3 before = PlaceOf(remote);
    for (const auto& damage : damages) {
        NetDrive state = SyncAt(500);
        damage(state);
        Receive(ActionOf(0, state));
    }
    const ByteList sound = ActionOf(0, SyncAt(500));
    // Tries each length short of the whole, the empty action included.
    for (size_t length = 0; length < sound.size(); ++length) Receive(ByteList(sound.begin(), sound.begin() + length));
    Receive(sound, Peer + 1);
    // No frame has run since the place was noted, so it must match exactly.
    EXPECT_EQ(PlaceOf(remote), before);
    EXPECT_EQ(remote.laps, 1);

    remote.Sleep();
    Receive(sound);
    // The oval has 1000 samples over 4000 m, so sample 500 lies at 2000 m.
    EXPECT_NEAR(remote.meter, 2000, 0.1f);
    EXPECT_EQ(remote.laps, 2);
    EXPECT_TRUE(remote.trustNet);
}

TEST_F(LiveRace, ARivalDrivesOnWhenALongPauseHasLeftOurClockBehind) {
    remote.trustNet = false;
    NetDrive state = SyncAt(500);
    // Waiting until our clock reached this state would leave the rival standing for 30 s.
    state.time += 30;
    Receive(ActionOf(0, state));
    scene.Run(5);
    EXPECT_GT(remote.physic->spdKm, 100);
}

TEST_F(LiveRace, AFloodOfStatesIsNotKept) {
    NetDrive state = SyncAt(500);
    state.chunk = 0;
    for (int i = 0; i < 4000; ++i) {
        // The states are a millisecond apart and cover 4 s in all, more than the 3 s that are run
        // afterwards.
        state.time += 0.001f;
        remote.InterpretFromNet(state);
    }
    scene.Run(3);
    EXPECT_TRUE(remote.physicSimulate) << "four seconds of states would still be playing";
}

TEST_F(LiveRace, ReplaysARollOverOnceAndOnlyInItsTime) {
    const auto rollOver = [&](uint8_t id, float secondsAhead) {
        return ActionOf(
            2, AbaloneInfo(scene.Clock() + secondsAhead, id, 1, Vector3::Right, {}, {{0, 0.5f, 1}}, {PlaceOf(remote)}));
    };
    // The roll-over lasts 0.5 s, so one that began 0.5 s ago is already over, and one 600 s ahead
    // is too far off.
    Receive(rollOver(0, -0.5f));
    Receive(rollOver(1, 600));
    EXPECT_FALSE(remote.physic->isAbalone);
    // The same id was refused above for its time, and that must not count as having been played.
    Receive(rollOver(1, 0));
    EXPECT_TRUE(remote.physic->isAbalone);
    scene.Run(1);
    // The first roll-over has ended by now, so it is the repeated id that keeps this one from
    // starting.
    Receive(rollOver(1, 0));
    EXPECT_FALSE(remote.physic->isAbalone);
}

TEST_F(LiveRace, TakesTheStartTimeFromTheAdminOnly) {
    // The action id and then 42 as eight bytes, lowest first.
    const ByteList startTime{1, 42, 0, 0, 0, 0, 0, 0, 0};
    AccountData::PVPUsers().SetRoomAdmin(3);
    Receive(startTime, Peer);
    Receive({1, 42}, 3);
    EXPECT_FALSE(scene.race->syncServerTime);
    Receive(startTime, 3);
    EXPECT_EQ(scene.race->serverGoTime, 42);
    Receive({9}, 3);
    EXPECT_EQ(errors.Take("Invalide action id"), 1);
}

TEST_F(LiveRace, ASendingCarNeverGoesBackAlongTheTrack) {
    own.InitNet(1, true);
    scene.race->handle->firstAccel = true;
    Launch(own, 0, 0);
    const Vector3 held = PlaceOf(own);
    scene.Run(1, [&] {
        // Set again after each frame, so that the next one begins at 20 m/s backwards. Unchecked,
        // the car would be about 20 m back after the second.
        own.physic->spd = -own.Owner()->Forward() * 20;
        own.physic->numContact = 0;
    });
    EXPECT_LT(Vector3::Distance(PlaceOf(own), held), 0.1f);
}

}  // namespace
