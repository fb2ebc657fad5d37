#pragma once

#include <gtest/gtest.h>

#include <mutex>

#include "engine/scene/World.h"

/// Collects the errors logged while it lives, and fails the test on any that nobody took.
class LoggedErrors {
public:
    LoggedErrors();
    ~LoggedErrors();

    /// Takes every error that contains the text, and says how many there were.
    int Take(std::string_view containing = {});

private:
    std::mutex mutex;
    std::vector<std::string> errors;
    Log::Tap tap;
};

/// Puts back, once each test has ended and the world is reset, process-wide state that tests change and the world's
/// reset leaves alone, so that each test finds the process as a process of its own would start:
/// `const BetweenTests forget([] { ... });` at file scope.
struct BetweenTests {
    explicit BetweenTests(void (*reset)());
};

/// A test in a fresh world, on a stepped clock.
class WorldTest : public testing::Test {
public:
    static constexpr float FrameSeconds = 1 / 60.f;

    static void Step(int frames = 1);
    static void StepSeconds(float seconds);
    /// Steps until the condition holds; false if it still does not after that long.
    static bool StepUntil(const std::function<bool()>& condition, float limitSeconds = 10);

    /// Builds a template from YAML text, outside any scene.
    static Ref<SceneObject> MakeTemplate(const std::string& yaml);
    /// A live copy of such a template.
    static Ref<SceneObject> Spawn(const std::string& yaml, Ref<SceneObject> parent = {});

protected:
    WorldTest();
    ~WorldTest() override;

    LoggedErrors errors;
};
