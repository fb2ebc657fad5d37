/*
 * Tests that a drive can be recorded, stored and played back as a ghost, from the smallest piece
 * upwards. The channel tests check how values over time are thinned to keys and read back between
 * them. The course test notes an AI drive frame by frame, gives its record to a ghost and compares
 * the two poses at the same frame count. The last group writes a short record by hand, then
 * shortens it to older layouts or damages it before loading, so its tests depend on the exact byte
 * layout.
 */
#include "support/Allocations.h"
#include "track/RaceTest.h"
#include "track/ReplayInfo.h"

using Tolvenmark::ByteList;
using Tolvenmark::VEventBuff;

namespace {

// Channels take their times from the world's clock, so these tests step the world between calls to
// Add and need no race.
class Channel : public WorldTest {};

TEST(GhostRecord, RefusesOneWhoseBlockWouldGrowPastAPacket) {
    // Zeros shrink to almost nothing, so a small record can declare far more than any race writes.
    for (const auto& [bytes, loads] : {std::pair{std::size_t{1} << 20, true}, {std::size_t{17} << 20, false}}) {
        ReplayBaseInfo ghost;
        ghost.data = std::make_shared<VEventBuff>(ByteList(bytes));
        ASSERT_TRUE(ghost.data->Compress());
        // Both records are stored in less than 1 MiB, so the stored size cannot tell them apart.
        // The 17 MiB one has to be refused for what it unpacks to.
        ASSERT_LT(ghost.data->GetSize(), 1u << 20);
        EXPECT_EQ(ghost.LoadHeadData(true).has_value(), loads) << bytes << " bytes";
    }
}

TEST_F(Channel, KeepsOneSlidingKeyForAPredictableRun) {
    CompressedSingle channel("Height");
    channel.Record(0.03f);
    channel.Add(0, RECV_DATA::FORCE_IGNORE);
    channel.Add(9, RECV_DATA::FORCE_ADD);
    for (const float value : {0.1f, 0.2f}) {
        World::Step(0.1f);
        channel.Add(value);
    }
    // The first two calls to Add fall on the same instant and may leave one key for time 0. The
    // key made at 0.1 s then slides on to 0.2 s, because the value keeps rising by 0.1 in 0.1 s,
    // which is the rate of 1 checked below.
    ASSERT_EQ(channel.curves.size(), 2u);
    EXPECT_NEAR(channel.curves[1].time, 0.2f, 1e-5f);
    EXPECT_NEAR(channel.curves[1].v, 1, 1e-4f);

    // A key is time, value and rate. Going from rest to a rate of 2 in one second follows t * t,
    // hence 0.25 at half a second, and outside the keys the nearest end value holds.
    channel.curves = {{0, 0, 0}, {1, 1, 2}};
    for (auto [time, value] : {std::pair{-1.f, 0.f}, {0.5f, 0.25f}, {1, 1}, {2, 1}})
        EXPECT_FLOAT_EQ(channel.Get(time), value);
}

TEST_F(Channel, TurnsAnglesTheShortWay) {
    CompressedSingle channel("Heading", true);
    channel.Record(0.4f);
    channel.Add(350);
    World::Step(0.1f);
    channel.Add(10);
    // From 350 to 10 is 20 degrees forward in 0.1 s, so the rate is 200 and not -3400.
    EXPECT_NEAR(channel.curves.at(1).v, 200, 0.01f);
    // Halfway would be 360, but the first key has rate 0 and the second 200, which holds the curve
    // back by 200 * 0.1 / 8 = 2.5 degrees.
    EXPECT_NEAR(channel.Get(0.05f), 357.5f, 0.01f);
}

TEST_F(Channel, ARollingStartStaysOnItsLine) {
    CompressedTwin channel("Pos");
    channel.Record(0.03f);
    for (int frame = 0; frame <= 360; ++frame, Step()) channel.Add({0, frame * 50 / 60.f});
    EXPECT_NEAR(channel.Get(3).y, 150, 0.1f);

    // With keys at 0 and 6 s, a plain cubic that starts at rest would be 50 * 6 / 8 = 37.5 m short
    // of the line at 3 s. Reading the stored channel has to make up for the missing rate.
    channel.curves[0].v = Vector2::Zero;
    VEventBuff stored;
    channel.Serialize(stored);
    EXPECT_NEAR(CompressedTwin(stored, 0).Get(3).y, 150, 0.1f) << "a record whose first key is at rest";
}

class GhostOnTheCourse : public CourseTest {};
IN_ALL_CONDITIONS(GhostOnTheCourse);

struct Pose {
    Vector3 position, forward;
    bool isBooster, isAbalone;
};

TEST_P(GhostOnTheCourse, StaysWithinHalfAMetreOfItsDrive) {
    CarDriving& car = scene.Add(AI, -150);
    scene.Run(2);
    scene.Go();
    car.PrepareRecord();
    car.StartRecord();
    std::vector<Pose> drive;
    // Runs after each step, so entry n holds the pose at the end of frame n. The playback loop
    // below steps before it compares, which keeps the two in line.
    const auto note = [&] {
        drive.push_back({PlaceOf(car), car.Owner()->Forward(), car.physic->isBooster, car.physic->isAbalone});
    };
    scene.Run(50, note);
    car.physic->StartAbalone(4, false);
    scene.Run(10, note);
    // The count is taken right before EndRecord, so whatever the record needs must have been
    // reserved earlier, while the car was driving.
    const int64_t before = AllocationCount();
    const auto record = car.EndRecord();
    EXPECT_EQ(AllocationCount(), before) << "writing the record at the finish";
    EXPECT_EQ(car.EndRecord(), nullptr);
    EXPECT_TRUE(std::ranges::any_of(drive, &Pose::isBooster));
    EXPECT_LT(record->GetSize(), 40'000);

    const CarDriving& ghost = scene.AddGhost(*record->GetBuff());
    // Starts the race clock again for the playback. The recorded car is still in the scene and
    // drives on, but is no longer looked at.
    scene.Go();
    race.record->offset = 1e-4f;  // So that rounding does not put an event into the next frame.
    float furthest = 0, widestAngle = 0;
    int boosterMisses = 0;
    for (const Pose& pose : drive) {
        scene.Step();
        furthest = std::max(furthest, Vector3::Distance(PlaceOf(ghost), pose.position));
        // The roll-over begins at 50 s, and from then on only the distance is compared, not the
        // heading or the booster.
        if (ghost.physic->isContact && scene.Clock() < 50)
            widestAngle = std::max(widestAngle, Vector2::Angle(ghost.Owner()->Forward().XZ(), pose.forward.XZ()));
        if (scene.Clock() < 50) boosterMisses += ghost.physic->isBooster != pose.isBooster;
    }
    EXPECT_LT(furthest, 0.5f);
    EXPECT_LT(widestAngle, 20) << "the heading is blended at each end of a drift";
    EXPECT_LE(boosterMisses, 4);
    scene.Run(0.2f);
    EXPECT_FALSE(ghost.physic->body->ActiveInHierarchy()) << "its record has run out";
}

/// A ghost that climbs the course's hill for a second and then stands still.
class Ghosts : public RaceTest {
protected:
    // The AI car goes in first to be the traced car, which the scene needs before its first step.
    // The scene is declared further down but is already built when this body runs.
    Ghosts() {
        scene.Add(AI, 500);
        record.maxSpdKm = 200;
        record.boosterSec = 5;
        record.toggles = {{0, GhostRecord::TOGGLE_CONTACT}};
        const Vector2 from = scene.track->C(5).XZ(), to = scene.track->C(8).XZ();
        heading = (to - from).Normalized();
        // Two keys a millisecond apart turn full speed into rest at once. With a single key at 1
        // s, either the climb would brake early or the car would drift on after it. The key at 9 s
        // keeps the record running while the car stands.
        record.ccPos.curves = {{0, from, to - from}, {1, to, to - from}, {1.001f, to, {}}, {9, to, {}}};
        record.ccHeight.curves = record.ccWorldEulerY.curves = {{}};
    }

    static ByteList BytesOf(const GhostRecord& written) {
        VEventBuff buff;
        written.Serialize(buff, 33, Color::Rgb(0x102030));
        return *buff.GetBuff();
    }
    static AbaloneInfo RollOver() {
        return {2, 0, 1, Vector3::Right, {}, {{10, 0.5f, 1}, {10.5f, 0.2f, 0.3f}}, {{}, {}}};
    }

    TestRace scene{TestTrack::Build(TestTrack::Course())};
    GhostRecord record;
    Vector2 heading;
};

TEST_F(Ghosts, FaceTheWayTheyGoOnSlopesAndAtRestAndStartOneAfterAnother) {
    const CarDriving& first = scene.AddGhost(BytesOf(record));
    const CarDriving& second = scene.AddGhost(BytesOf(record));
    scene.Go();
    scene.Run(0.5f);
    // Both ghosts play the same bytes, so the gap comes from the start alone: the second one is
    // 0.15 s behind the first.
    EXPECT_NEAR(first.meter - second.meter, 0.15f * first.physic->scalarForward, 0.1f);
    EXPECT_LT(Vector2::Angle(first.Owner()->Forward().XZ(), heading), 0.5f);
    // At 2.5 s the record is at rest and its rate is zero, so the heading can no longer be taken
    // from the movement.
    scene.Run(2);
    EXPECT_LT(Vector2::Angle(first.Owner()->Forward().XZ(), heading), 0.5f);
}

TEST_F(Ghosts, ReadEveryVersionOfTheLayout) {
    record.fireBoost = {{1, 0.5f, 0.25f}};
    record.fireAbalone = {RollOver()};
    record.boosterItem = {3};
    // The end is the start plus the y of each scenario entry: 2 + 0.5 + 0.2.
    EXPECT_NEAR(record.fireAbalone[0].endTime, 2.7f, 1e-5f);
    ByteList bytes = BytesOf(record);
    EXPECT_EQ(ByteList(bytes.begin(), bytes.begin() + 7), (ByteList{2, 0, 33, 0, 0x10, 0x20, 0x30}));

    const GhostRecord& latest = scene.AddGhost(bytes).ghost;
    EXPECT_EQ(latest.toggles, record.toggles);
    EXPECT_EQ(latest.fireBoost, record.fireBoost);
    EXPECT_EQ(latest.fireAbalone, record.fireAbalone);
    EXPECT_EQ(latest.boosterItem, record.boosterItem);

    // Header 7, stats 12, toggles 2 + 5, firings 1 + 12; then roll-overs 1 + 86 and pickups 1 + 4.
    EXPECT_EQ(RollOver().GetByteSize(), 86);
    // Version 1 has no pickups and version 0 has no roll-overs either. The cuts add up, so the
    // later section must go first: bytes 126 to 131, then 39 to 126, whose offsets the first cut
    // leaves as they were.
    for (auto [version, from, to] : {std::array{1, 126, 131}, {0, 39, 126}}) {
        bytes[0] = static_cast<uint8_t>(version);
        bytes.erase(bytes.begin() + from, bytes.begin() + to);
        const GhostRecord& older = scene.AddGhost(bytes).ghost;
        EXPECT_EQ(older.fireAbalone.size(), static_cast<size_t>(version));
        EXPECT_EQ(older.ccPos.curves, record.ccPos.curves);
    }
}

TEST_F(Ghosts, WithABrokenRecordAreDroppedAndTheRaceGoesOn) {
    record.fireAbalone = {RollOver()};
    const std::function<void(GhostRecord&)> damages[] = {
        [](GhostRecord& r) { r.fireAbalone[0].scenarioAbalone.clear(); },
        [](GhostRecord& r) { r.fireAbalone[0].endPosAbalone.pop_back(); },
        [](GhostRecord& r) { r.fireAbalone[0].scenarioAbalone[1].y = 0; },
        [](GhostRecord& r) { r.fireAbalone[0].endRotAbalone.w = 0; },
        [](GhostRecord& r) { r.ccPos.curves[1].time = 0; },
        [](GhostRecord& r) { r.ccPos.curves[1].p.x = std::nanf(""); },
        [](GhostRecord& r) { r.ccHeight.Clear(); },
        [](GhostRecord& r) { r.boosterSec = 0; },
    };
    std::vector<ByteList> broken;
    for (const auto& damage : damages) {
        GhostRecord copy = record;
        damage(copy);
        broken.push_back(BytesOf(copy));
    }
    const ByteList whole = BytesOf(record);
    // The cuts fall before the first byte, inside the 7-byte header, inside the roll-over, which
    // begins at byte 28 here, and one byte before the end.
    for (const size_t length : {size_t(0), size_t(5), size_t(60), whole.size() - 1})
        broken.emplace_back(whole.begin(), whole.begin() + length);

    std::vector<const CarDriving*> dropped;
    // The broken ghosts enter before the sound one, so a failure that spoiled the loading of later
    // cars would show.
    for (const ByteList& bytes : broken) dropped.push_back(&scene.AddGhost(bytes));
    const CarDriving& sound = scene.AddGhost(whole);
    scene.Go();
    scene.Run(1);
    EXPECT_TRUE(sound.isPlayingGhost);
    for (size_t i = 0; i < dropped.size(); ++i)
        EXPECT_FALSE(dropped[i]->isPlayingGhost || dropped[i]->physic->body->ActiveInHierarchy()) << i;
}

}  // namespace
