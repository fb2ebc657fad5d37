/*
 * Checks the talk box inside a real talk player page: typing speed, hurrying, the narrator's look
 * and the answers to a question. The fixture adds the page, lets it initialise for two frames and
 * then looks up the box and its board button. Each test starts one of the box's routines on the
 * player and steps until it ends. Listener counts are compared with those taken before the first
 * line, since the page may bind listeners of its own.
 */
#include "engine/canvas/Controls.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "story/PageTalkPlayer.h"
#include "story/UIPortrait.h"
#include "story/UISkeletonGraphic.h"
#include "story/UITalkBox.h"
#include "ui/AccountPageTest.h"

namespace {

using Tolvenmark::ETalkAction;

/// The talk player's own box, which its page has initialised.
class TalkBox : public AccountPageTest {
protected:
    TalkBox() {
        player = PageMgr::Add<PageTalkPlayer>();
        Step(2);
        box = player->Owner()->Find("Box")->GetComponent<UITalkBox>();
        next = player->Owner()->Find("Box/Board")->GetComponent<Button>();
    }
    // The typing test stops the global time scale, so it is put back here even if that test ends
    // early.
    ~TalkBox() override { Time::SetScale(1); }

    RoutineHandle Say(std::string text) { return player->Start(box->Talk(ETalkAction::Talk, std::move(text))); }
    std::string Shown() const { return player->Owner()->Find("Box/Board/Talk")->GetComponent<Text>()->GetText(); }

    Ref<PageTalkPlayer> player;
    Ref<UITalkBox> box;
    Ref<Button> next;
};

TEST_F(TalkBox, TypesFiftyLettersInASecondOfRealTimeAtAnyFrameRate) {
    Time::SetScale(0);  // a paused race does not hold the words back
    const size_t bound = next->onClick.ListenerCount();
    // At 60 frames a second a letter takes longer than a frame; at 20, a frame of 0.05 s has to
    // bring two or three letters.
    for (const float fps : {60.f, 20.f}) {
        const RoutineHandle talk = Say(std::string(50, 'x'));
        int frames = 0;
        for (; box->IsTalking() && frames < 200; ++frames) {
            // Checked in the first pass only, because the second begins after a listener has
            // already been added.
            if (fps == 60) EXPECT_EQ(next->onClick.ListenerCount(), bound) << "the first line is not yet listened to";
            World::Step(1 / fps);
        }
        // The first letter comes at once and each further one 0.02 s later: 49 gaps.
        EXPECT_NEAR(frames / fps, 49 * UITalkBox::TYPING_GAP, 1.5f / fps) << fps;
        EXPECT_EQ(Shown(), std::string(50, 'x'));
        // The routine ends a frame after the last letter, and the listener is counted after that.
        Step();
        EXPECT_FALSE(talk.IsRunning());
        EXPECT_EQ(next->onClick.ListenerCount(), bound + 1) << "one listener, however many lines came before";
    }
}

TEST_F(TalkBox, EndsTheTypingAtOnceWhenHurried) {
    box->TalkImmediate();
    EXPECT_FALSE(box->IsTalking()) << "with nothing being typed, it does nothing";
    Say("Hello <color=#ffd000>Comet</color>, ready?");
    Step(3);
    ASSERT_TRUE(box->IsTalking());
    box->TalkImmediate();
    // The hurried text is read after one more frame and has to be complete, colour tags included.
    Step();
    EXPECT_FALSE(box->IsTalking());
    EXPECT_EQ(Shown(), "Hello <color=#ffd000>Comet</color>, ready?");
}

TEST_F(TalkBox, TakesTheNarratorsLookForACharacterOutsideTheTable) {
    const auto object = [this](std::string_view path) { return player->Owner()->Find(path); };
    const auto run = [this](Routine routine) {
        const RoutineHandle handle = player->Start(std::move(routine));
        return StepUntil([&] { return !handle.IsRunning(); }, 3);
    };
    const auto talk = [&] { return object("Box/Board/Talk")->GetComponent<Text>(); };
    ASSERT_TRUE(run(box->SetActiveSlideInNpc(true, 1)));
    const Ref<UIPortrait> portrait = World::FindFirst<UIPortrait>();
    ASSERT_TRUE(portrait);
    EXPECT_TRUE(object("Box/Board/Name")->ActiveSelf());
    EXPECT_FALSE(object("Box/Board/Top")->ActiveSelf());
    EXPECT_EQ(portrait->main->iconName(), "Npc1");

    // Character 999 is not in the table, so the name plate gives way to the narrator's top and the
    // text changes colour.
    ASSERT_TRUE(run(box->SetActiveSlideInNpc(true, 999)));
    EXPECT_FALSE(object("Box/Board/Name")->ActiveSelf());
    EXPECT_TRUE(object("Box/Board/Top")->ActiveSelf());
    EXPECT_EQ(talk()->GetColor(), Color(1, 0.5f, 1, 1));
    EXPECT_EQ(portrait->main->iconName(), "Npc1") << "the last face stays, dimmed";
    EXPECT_EQ(portrait->main->graphic()->GetColor().r, 0.5f);

    ASSERT_TRUE(run(box->SetActive(false)));
    EXPECT_FALSE(box->Owner()->ActiveSelf());
    const RoutineHandle again = player->Start(box->SetActive(false));
    EXPECT_FALSE(again.IsRunning()) << "an inactive box ends at once";
}

TEST_F(TalkBox, AsksEachQuestionWithOneListenerOnEachAnswer) {
    const auto button = [this](std::string_view name) {
        return player->Owner()->Find("Box/Choices")->Find(name)->GetComponent<Button>();
    };
    const size_t yesBound = button("Yes")->onClick.ListenerCount(), noBound = button("No")->onClick.ListenerCount(),
                 nextBound = next->onClick.ListenerCount();
    // Twenty letters need 0.38 s, so this line is fully typed after a second. The tap listener it
    // leaves on the box must be gone once a question is asked.
    Say("Before the questions");
    StepSeconds(1);
    for (const char* question : {"Ready?", "Really ready?"}) {
        const RoutineHandle asked = player->Start(box->Talk(ETalkAction::TalkQuestion, question));
        // The routine ends when the answers are on offer; it does not wait for one to be tapped.
        ASSERT_TRUE(StepUntil([&] { return !asked.IsRunning(); }, 3)) << question;
        EXPECT_TRUE(button("Yes")->Owner()->ActiveSelf()) << question;
        // The second question would give two listeners here if the first one's were not removed.
        EXPECT_EQ(button("Yes")->onClick.ListenerCount(), yesBound + 1) << question;
        EXPECT_EQ(button("No")->onClick.ListenerCount(), noBound + 1) << question;
        EXPECT_EQ(next->onClick.ListenerCount(), nextBound) << "a question is not passed by a tap on the box";
    }
    Say("After them");
    Step();
    EXPECT_FALSE(button("Yes")->Owner()->ActiveSelf()) << "the next line takes the answers away";
    EXPECT_EQ(button("Yes")->onClick.ListenerCount(), yesBound);
}

}  // namespace
