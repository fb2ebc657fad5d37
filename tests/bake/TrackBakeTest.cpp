/*
 * Bakes made-up tracks and checks the assets they emit or the fault they throw. Square writes the
 * points of a track, and BakeTrack runs BakeTrackScenes over the whole text in a freshly reset
 * world and returns what was emitted, keyed by kind and name.
 */
#include <gmock/gmock.h>

#include "bake/MemoryBakeJob.h"
#include "bake/track/TrackScene.h"
#include "engine/assets/Content.h"
#include "support/WorldTest.h"

namespace {

const std::string file = "content/tracks/Trial.yaml";

/// On one line.
std::string Square(int side, int lastX = 0) {
    // Doubled braces are fmt's way to write single ones. A lastX other than 0 moves the last
    // corner: Square(150, 260) puts it at x = 260, which leaves the track open.
    return fmt::format("points: [{{at: [0, 0, 0]}}, {{at: [0, 0, {0}]}}, {{at: [{0}, 0, {0}]}}, {{at: [{1}, 0, 0]}}]\n",
                       side, lastX ? lastX : side);
}

class TrackBakeTest : public WorldTest {
protected:
    static std::map<std::string, std::string> BakeTrack(const std::string& yaml) {
        // Without the reset, objects left by one bake could still be there in the next, and the
        // test below bakes twice.
        World::Reset();
        MountBakedContent();
        MemoryBakeJob job(file);
        job.madeUp[file] = yaml;
        BakeTrackScenes(job);
        return job.emitted;
    }
};

TEST_F(TrackBakeTest, MakesBothScenesAndTheMapsToTheSameBytesEachTime) {
    const std::string yaml = "theme: Meadow\ntunnels: [[1.2, 1.6]]\n" + Square(150);
    const auto first = BakeTrack(yaml);
    for (const char* name : {"scene/TrackTrial", "scene/TrackTrial(Night)", "texture/Trial", "texture/IconTrial"})
        EXPECT_TRUE(first.contains(name)) << name;
    // Compares the names and bytes of all assets, not just the four named above.
    EXPECT_TRUE(first == BakeTrack(yaml));
}

TEST_F(TrackBakeTest, NamesTheFileAndLineOfAFault) {
    const std::string meadow = "theme: Meadow\n";
    const std::pair<std::string, std::string> cases[] = {
        {meadow + Square(150, 260), ":2: the track is open"},
        {meadow + Square(60), ":2: the track is too short"},
        {"theme: Moon\n" + Square(150), ":1: there is no theme 'Moon'"},
        {meadow + Square(150) + "props: [{prop: Unicorn, at: 1}]", ":3: there is no prop 'Unicorn'"},
        {meadow + Square(150) + "tunnels: [[1, 9]]", ":3: the track has only 4 points"},
        {meadow + Square(150) + "fences: [{prop: Lamp, every: 0}]", ":3: a block fence needs a spacing"},
        {meadow + Square(150) + "start: -20", ":3: a race starts rolling some metres before the line"},
    };
    for (const auto& [yaml, fault] : cases)
        EXPECT_THAT([&] { BakeTrack(yaml); }, testing::ThrowsMessage<SourceError>(testing::HasSubstr(file + fault)));
}

}  // namespace
