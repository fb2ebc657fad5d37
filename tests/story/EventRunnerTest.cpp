/*
 * Checks a list of timed events and the runner that plays it. A OneEvent carries a category, a
 * time and separate lists of typed parameters addressed by slot. EventRunner::Run moves an index
 * owned by the caller through the events and hands each due one to the callback stored under its
 * category. The index names the last event used up, so it starts at -1, must be kept between
 * calls, and is set back to -1 to play the list again.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "story/EventRunner.h"

namespace {

TEST(OneEvent, ReadsDefaultsUntilWrittenAndGrowsEachListToTheEntry) {
    OneEvent event(EventCategory::Attack, 2.5f);
    EXPECT_TRUE(event.foldout);
    EXPECT_EQ(event.time, 2.5f);
    EXPECT_EQ(OneEvent(EventCategory::Dash).time, 0);
    EXPECT_EQ(event.GetInt(0, 4), 4);
    EXPECT_EQ(event.GetFloat(0, 0.5f), 0.5f);
    EXPECT_EQ(event.GetString(0), "");
    EXPECT_EQ(event.GetVector2(0, 3), Vector2(3, 3));
    EXPECT_EQ(event.GetVector3(0, 3), Vector3(3, 3, 3));
    EXPECT_EQ(event.GetRes(0), nullptr);

    // Writing past the end fills the gap, so slots 0 to 2 now hold zeros. Slots beyond the list
    // still read as the caller's default.
    event.SetInt(3, 5);
    EXPECT_EQ(event.ints, (std::vector<int32_t>{0, 0, 0, 5}));
    EXPECT_EQ(event.GetInt(3, 9), 5);
    EXPECT_EQ(event.GetInt(7, 9), 9);
    EXPECT_EQ(event.GetInt(-1, 9), 9);
    event.SetInt(1, 2);
    EXPECT_EQ(event.ints, (std::vector<int32_t>{0, 2, 0, 5}));

    const Vector3 v(1, 2, 3);
    // The two-component slots store a whole Vector3, so the z of 3 is kept although GetVector2
    // does not return it. The vector3s list stays unset until it is written itself.
    event.SetVector2(1, v);
    EXPECT_EQ(event.vector2s, (std::vector<Vector3>{Vector3::Zero, v}));
    EXPECT_FALSE(event.vector3s);
    EXPECT_EQ(event.GetVector2(1, 0), Vector2(1, 2));
    event.SetVector3(0, v);
    EXPECT_EQ(event.GetVector3(0, 0), v);

    event.SetString(1, "Muzzle");
    EXPECT_EQ(event.strings, (std::vector<std::string>{"", "Muzzle"}));
    event.SetFloat(0, 0.75f);
    EXPECT_EQ(event.GetFloat(0, 1), 0.75f);

    const auto clip = std::make_shared<TextAsset>("clip");
    event.SetRes(1, clip);
    EXPECT_EQ(event.GetRes(0), nullptr);
    EXPECT_EQ(event.GetRes(1), clip);
    // A negative slot is an error only when writing; reading one, as above, gives the default.
    EXPECT_THROW(event.SetInt(-1, 1), std::out_of_range);
}

/// A runner and callbacks that note what they were handed; the callback of a category answers its flag.
class RunnerTest : public testing::Test {
protected:
    RunnerTest() {
        callbacks.resize(ToInt(EventCategory::Max));
        for (int category = 0; category < ToInt(EventCategory::Max); ++category)
            callbacks[category] = [this, category](const OneEvent& evt, const std::shared_ptr<Asset>& extra) {
                // Keeps addresses into runner.events, so a test must not change that list between
                // running it and comparing.
                fired.push_back(&evt);
                EXPECT_EQ(extra, extraData);
                return category != ToInt(EventCategory::Dash);
            };
    }
    bool Run(float elapsed) { return runner.Run(callbacks, elapsed, idx, extraData); }

    EventRunner runner;
    std::vector<EventRunner::EventCallback> callbacks;
    std::vector<const OneEvent*> fired;
    std::shared_ptr<Asset> extraData = std::make_shared<TextAsset>("owner");
    int idx = -1;
};

TEST_F(RunnerTest, FiresOneDueEventACallInOrderAndAnswersItsCallback) {
    runner.events = {OneEvent(EventCategory::PlayAudio, 1), OneEvent(EventCategory::CreateEffect, 1),
                     OneEvent(EventCategory::Dash, 2)};
    EXPECT_FALSE(Run(0.99f));
    EXPECT_EQ(idx, -1);
    // Two events are due at time 1, but a call uses up just one. It takes two calls to fire both,
    // and the third finds nothing due before time 2.
    EXPECT_TRUE(Run(1));
    EXPECT_TRUE(Run(1));
    EXPECT_FALSE(Run(1));
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(fired, (std::vector<const OneEvent*>{&runner.events[0], &runner.events[1]}));

    // An event whose callback answers false is used up all the same.
    EXPECT_FALSE(Run(5));
    EXPECT_EQ(idx, 2);
    EXPECT_FALSE(Run(100));
    EXPECT_EQ(idx, 2);
    EXPECT_EQ(fired.size(), 3u);

    // Resetting the index is all a replay needs, because the events keep no mark of having fired.
    idx = -1;
    EXPECT_TRUE(Run(1));
    EXPECT_EQ(fired.back(), &runner.events[0]);
}

TEST_F(RunnerTest, PassesOverEventsThatNoCallbackHandles) {
    runner.events = {OneEvent(EventCategory::None), OneEvent(EventCategory::Attack), OneEvent(EventCategory::Dash),
                     OneEvent(EventCategory::Max), OneEvent(EventCategory::PlayAudio)};
    // Covers two ways to have no callback: an empty entry for Attack, and a list cut short so that
    // Dash lies past its end.
    callbacks[ToInt(EventCategory::Attack)] = nullptr;
    callbacks.resize(ToInt(EventCategory::Dash));
    for (int expected = 0; expected < 4; ++expected) {
        // An event without a callback still uses up a call and moves the index by one, so the
        // playable fifth event is reached only on the fifth call.
        EXPECT_FALSE(Run(0));
        EXPECT_EQ(idx, expected);
    }
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(Run(0));
    EXPECT_EQ(fired, (std::vector<const OneEvent*>{&runner.events[4]}));
}

TEST(EventRunner, DescribesEachCategorysParameters) {
    // Each parameter reads name/type/slot/default, and an enum lists its choices after the slot.
    // Slots count per type: Attack has both a float 0 and an enum 0. Categories without parameters
    // give an empty text.
    const std::pair<EventCategory, std::string_view> layouts[] = {
        {EventCategory::PlayAudio, "Audio Clip/resource/0,Volume/float/0/1"},
        {EventCategory::CreateEffect, "Effect/resource/0"},
        {EventCategory::MoveRecentEffect, "Node Name/string/0,Position/vector3/0"},
        {EventCategory::RotateRecentEffect, "Node Name/string/0,Euler/vector3/0"},
        {EventCategory::ScalingRecentEffect, "Node Name/string/0,Euler/vector3/0/1"},
        {EventCategory::EnableAttack, ""},
        {EventCategory::Attack, "Power/float/0/1,Direction/enum/0/Center/Left/Right/Range"},
        {EventCategory::Dash, "Time Length/float/0/.1,Prefer Distance/float/1/.5"},
        {EventCategory::None, ""},
        {EventCategory::Max, ""}};
    for (const auto& [category, layout] : layouts) EXPECT_EQ(EventRunner::GetBuilder(category), layout);
}

}  // namespace
