/*
 * Checks how long the engine keeps a temporary render texture that nobody uses: the test holds
 * weak pointers, which keep nothing alive, so an expired one shows that the picture has been let
 * go.
 */
#include "engine/render/RenderTexture.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "support/Allocations.h"
#include "support/WorldTest.h"

namespace {

/// An empty scene to load in place of the others.
class NextScene : public AssetSource {
public:
    std::shared_ptr<Asset> Find(std::string_view, const std::string& name) override {
        if (name != "Next") return nullptr;
        return std::make_shared<Document>(Node::FromBinary(Node::ParseYaml("Next: {}", "Next.yaml").ToBinary(), name));
    }
};

using Temporaries = WorldTest;

// A boost's blur asks for its picture a minute apart, in frames that must not allocate.
TEST_F(Temporaries, OneAskedForSinceTheScenesWereFreedStaysUntilTheyAreFreedAgainAndGoesWithThem) {
    const std::weak_ptr<RenderTexture> streaks = RenderTexture::Temporary(90, 160);
    const std::weak_ptr<RenderTexture> shadows = RenderTexture::Temporary(64, 64, TargetFormat::Shadow);
    // Neither picture is asked for again during these 300 frames; the colour one has to outlast
    // them, while the shadow map has to go.
    Step(300);
    ASSERT_FALSE(streaks.expired());
    EXPECT_TRUE(shadows.expired()) << "a shadow map left behind by a change of quality";
    const int64_t before = AllocationCount();
    // The same size yields the very same picture. The locked pointer ends with this statement, so
    // it cannot keep the picture alive for the check after the load.
    EXPECT_EQ(RenderTexture::Temporary(90, 160), streaks.lock());
    EXPECT_EQ(AllocationCount(), before);

    AssetSource::SetCurrent(std::make_shared<NextScene>());
    const auto load = Scenes::LoadAsync("Next");
    while (!load->IsDone()) Step();
    AssetSource::SetCurrent(nullptr);
    EXPECT_TRUE(streaks.expired()) << "gone with the scenes, before the next ask for theirs";
}

}  // namespace
