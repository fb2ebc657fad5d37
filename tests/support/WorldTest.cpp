#include "support/WorldTest.h"

#include <thread>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Files.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Templates.h"

namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

// A test that leaves state behind would fail another that follows it in the same process, in some order.
class ResetAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        World::Reset();
        for (const auto reset : Resets()) reset();
    }
};

const bool resettingAfterEachTest =
    (testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest), true);

// A test that paints nothing, rehearses its frames or lowers the quality leaves the next one the graphics as a
// process starts with them.
const BetweenTests graphicsAsAtFirst([] {
    Graphics::SetPainting(true);
    Graphics::SetRehearsal(false);
    Graphics::SetQualityLevel(1);
});

// A process starts with no pack mounted. One that a test left would hide another test's own pack of the same name,
// such as the built-in pack of a bake in a folder of its own.
const BetweenTests packsAsAtFirst([] { AssetLibrary::UnmountAll(); });

}  // namespace

BetweenTests::BetweenTests(void (*reset)()) { Resets().push_back(reset); }

LoggedErrors::LoggedErrors()
    : tap([this](LogLevel level, std::string_view text) {
          const std::lock_guard lock(mutex);
          if (level == LogLevel::Error) errors.emplace_back(text);
      }) {}

LoggedErrors::~LoggedErrors() {
    const std::lock_guard lock(mutex);
    for (const std::string& error : errors) ADD_FAILURE() << "Unexpected error: " << error;
}

int LoggedErrors::Take(std::string_view containing) {
    const std::lock_guard lock(mutex);
    return static_cast<int>(
        std::erase_if(errors, [&](const std::string& error) { return error.find(containing) != error.npos; }));
}

WorldTest::WorldTest() { World::Reset(); }
WorldTest::~WorldTest() { World::Reset(); }

void WorldTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) World::Step(FrameSeconds);
}

void WorldTest::StepSeconds(float seconds) { Step(Math::RoundToInt(seconds / FrameSeconds)); }

bool WorldTest::StepUntil(const std::function<bool()>& condition, float limitSeconds) {
    for (int left = Math::RoundToInt(limitSeconds / FrameSeconds); !condition(); --left) {
        if (left <= 0) return false;
        // As in the game's own stepped loop: while it waits for the outside world, such as a reply that another
        // thread reads, its frames keep to the wall's clock, so that a loaded machine cannot outrun the limit.
        if (Application::IsBusy()) std::this_thread::sleep_for(std::chrono::duration<float>(FrameSeconds));
        Step();
    }
    return true;
}

/// Theme values and `use:` come from the shipped content.
Ref<SceneObject> WorldTest::MakeTemplate(const std::string& yaml) {
    const auto shipped = [](const std::string& name) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator("content"))
            if (const std::string file = entry.path(); file.ends_with("/" + name + ".yaml"))
                return Node::ParseYaml(Files::Read(file).value(), file);
        return Node();
    };
    const TemplateExpander expander(shipped("theme"), shipped);
    return Templates::Build(expander.Expand(Node::ParseYaml(yaml, "inline")), /*isScene*/ false).front();
}

Ref<SceneObject> WorldTest::Spawn(const std::string& yaml, Ref<SceneObject> parent) {
    return Instantiate(MakeTemplate(yaml), parent);
}
