/*
 * Pins down the order in which components get their hooks, when objects are created, drawn and
 * destroyed, how transforms and rectangles follow their parents, and how events call their
 * listeners. Probes write each hook to a shared journal as "Object.Hook", and a function in
 * Probe::reactions runs inside the hook it is keyed by, which lets a test change the scene in the
 * middle of a pass. TakeJournal empties the journal as it returns it, so each check sees what
 * happened since the last one.
 */
#include "engine/scene/Probe.h"
#include "engine/scene/RectTransform.h"
#include "support/Allocations.h"

using Hooks = ProbeTest;

TEST_F(Hooks, GoByOrderKeyThenChildrenFirstAndSkipInactiveObjects) {
    Spawn("Top: {+Probe: {}, Child: {+Probe: {}}, Hidden: {active: false, +Probe: {}}, Early: {+EarlyProbe: {}}}");
    // Early comes first although it is written last, Child precedes its parent, and the inactive
    // Hidden gets nothing. Create and Activate go in pairs, object by object.
    EXPECT_EQ(Probe::TakeJournal(), "Early.Create Early.Activate Child.Create Child.Activate Top.Create Top.Activate");
    // Unlike creation, a frame goes hook by hook: all the Begins, then all the Ticks, then all the
    // Lates.
    Step();
    EXPECT_EQ(Probe::TakeJournal(),
              "Early.Begin Child.Begin Top.Begin Early.Tick Child.Tick Top.Tick Early.Late Child.Late Top.Late");
}

TEST_F(Hooks, AParentThatActivatesAChildGetsItCreatedAtOnce) {
    // The child is created and activated inside Top's Create, so both of its entries come before
    // Top.Activate.
    Probe::reactions["Top.Create"] = [](Probe& top) { top.Owner()->Find("Hidden")->SetActive(true); };
    Spawn("Top: {+Probe: {}, Hidden: {active: false, +Probe: {}}}");
    EXPECT_EQ(Probe::TakeJournal(), "Top.Create Hidden.Create Hidden.Activate Top.Activate");
}

TEST_F(Hooks, AnObjectActiveForOneFrameBeginsBeforeItIsDrawn) {
    const auto flash = Spawn("Flash: {active: false, +Probe: {}}");
    NewProbe("Switch");
    // Flash wakes in the middle of the Ticks: it gets no Tick in this frame, but its Begin still
    // runs ahead of the Lates and the drawing.
    Probe::reactions["Switch.Tick"] = [&](Probe&) { flash->SetActive(true); };
    const FrameSystem drawing(FramePhase::Draw, 1000, [] { Probe::Write("Draw"); });
    Step();
    flash->SetActive(false);
    EXPECT_EQ(Probe::TakeJournal(),
              "Switch.Begin Switch.Tick Flash.Create Flash.Activate Flash.Begin Switch.Late "
              "Flash.Late Draw Flash.Deactivate");
}

TEST_F(Hooks, TheEnabledFlagSwitchesActivationButNotCreation) {
    const auto probe = Spawn("A: {+Probe: {enabled: false}}")->GetComponent<Probe>();
    Step();
    EXPECT_EQ(Probe::TakeJournal(), "A.Create");
    probe->SetEnabled(true);
    // A time scale of zero does not hold back the hooks: Begin, Tick and Late still run in the
    // next frame.
    Time::SetScale(0);
    Step();
    probe->SetEnabled(false);
    Step();
    EXPECT_EQ(Probe::TakeJournal(), "A.Activate A.Begin A.Tick A.Late A.Deactivate");
}

TEST_F(Hooks, AnExceptionEndsOnlyItsOwnHookAndNamesTheObject) {
    // The partner was never set, so the call through it throws. Top still ticks afterwards, and
    // Bad itself still gets its Late.
    Probe::reactions["Bad.Tick"] = [](Probe& probe) { probe.partner->Say(); };
    Spawn("Top: {+Probe: {}, Bad: {+Probe: {}}}");
    Step();
    EXPECT_TRUE(Probe::TakeJournal().ends_with("Bad.Tick Top.Tick Bad.Late Top.Late"));
    EXPECT_EQ(errors.Take("Top/Bad (Probe) Tick: use of an empty reference"), 1);
}

TEST_F(Hooks, DestroyWaitsForTheEndOfTheFrameAndReferencesStayDead) {
    const size_t before = Object::LiveCount();
    const auto top = Spawn("Top: {+Probe: {}, Child: {+Probe: {}}, Unborn: {active: false, +Probe: {}}}");
    // Spawning leaves two equal sets of live objects, of which one is the instance. Half the
    // growth is therefore what must remain once the instance is destroyed.
    const size_t perCopy = (Object::LiveCount() - before) / 2;
    const auto child = top->Find("Child")->GetComponent<Probe>();
    // While Top is disposed its child can still be called, and destroying Top again from here must
    // not dispose it twice.
    Probe::reactions["Top.Dispose"] = [&](Probe&) {
        child->Say();
        DestroyImmediate(top);
    };
    // Asking twice must still dispose once, and the reference stays usable until the frame ends.
    Destroy(top);
    Destroy(top);
    EXPECT_TRUE(top);
    Step();
    EXPECT_TRUE(
        Probe::TakeJournal().ends_with("Top.Late Child.Deactivate Top.Deactivate Top.Dispose Child.Say Child.Dispose"));
    EXPECT_EQ(Object::LiveCount(), before + perCopy);

    // New objects may take over the freed places; the old references must stay empty and not come
    // to point at the newcomers.
    for (int i = 0; i < 8; ++i) NewProbe("TakesAFreedSlot");
    EXPECT_FALSE(top);
    EXPECT_FALSE(child);
    EXPECT_THROW(child->Say(), std::logic_error);
}

TEST_F(Hooks, AComponentDestroyedDuringTheTicksGetsNoMore) {
    NewProbe("A");
    const auto b = NewProbe("B");
    // A destroys first a probe whose Tick is still to come, then its own object while its own Tick
    // is running. Neither gets a Late, nor anything in the second frame.
    Probe::reactions["A.Tick"] = [&](Probe& a) {
        DestroyImmediate(b);
        DestroyImmediate(a.Owner());
    };
    Step(2);
    EXPECT_EQ(Probe::TakeJournal(), "A.Begin B.Begin A.Tick B.Deactivate B.Dispose A.Deactivate A.Dispose");
}

TEST_F(Hooks, ASteadyFrameAllocatesNothing) {
    struct Blinker : Component {
        void OnBegin() override { Start(Blink()); }
        Routine Blink() {
            for (;; co_await NextFrame()) Owner()->Child(0)->SetActive(Time::Frame() % 2);
        }
    };
    Spawn("Top: {Lamp: {width: 5}}")->AddComponent<Blinker>();
    // The first frames may allocate while things settle; the ten after them, with the lamp still
    // switching on and off, may not.
    Step(5);
    const int64_t before = AllocationCount();
    Step(10);
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(Hooks, ARenamedObjectKeepsItsNamesRoom) {
    const Ref<SceneObject> object = SceneObject::Create("A name much longer than a short one");
    const int64_t before = AllocationCount();
    object->SetName("Short");
    EXPECT_EQ(object->Name(), "Short");
    // Both long names have 35 characters, so the second fits the room of the first, provided that
    // "Short" did not give it up. The view spares building a string for the call.
    object->SetName(std::string_view("A name no longer than the first one"));
    EXPECT_EQ(object->Name(), "A name no longer than the first one");
    EXPECT_EQ(AllocationCount(), before);
}

using Transforms = WorldTest;

TEST_F(Transforms, WorldValuesAreCurrentStraightAfterAWrite) {
    const auto top = Spawn("Top: {position: [10, 0, 0], scale: 2, Arm: {position: [0, 0, 1]}}");
    const auto arm = top->Find("Arm");
    // Top's scale of 2 puts the arm at z = 2. Turned by 90 degrees, that offset points along x,
    // hence 10 + 2 = 12 below, with no frame run in between.
    EXPECT_EQ(arm->Position(), Vector3(10, 0, 2));
    top->SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(Vector3::Distance(arm->Position(), {12, 0, 0}), 0, 1e-5f);

    arm->SetParent({}, /*keepWorldTransform*/ true);
    EXPECT_NEAR(Vector3::Distance(arm->LocalPosition(), {12, 0, 0}), 0, 1e-5f);
    EXPECT_NEAR(arm->Forward().x, 1, 1e-5f);
    EXPECT_EQ(arm->LocalScale(), Vector3(2, 2, 2));
    EXPECT_THROW(top->SetParent(top), std::logic_error);
}

TEST_F(Transforms, RectanglesFollowTheirParent) {
    const auto page = Spawn(R"(
Page:
  width: 720
  height: 1280
  Bar: {left: 20, right: 40, top: 10, height: 100, Icon: {right: 5, width: 30, height: 30}}
  Pivoted: {left: 20, width: 100, bottom: 0, height: 50, pivot: 0.5})");
    // The page is centred on the origin, from -360 to 360 across and -640 to 640 up. Bar thus
    // spans x from -340 to 320 and y from 530 to 630; Icon ends 5 short of 320, so it starts at
    // 315 - 30 = 285, and is centred in height, from 565.
    const auto lowerLeft = [&](const char* path) { return page->Find(path)->GetRect()->WorldCorners()[0]; };
    EXPECT_EQ(page->Find("Bar")->GetRect()->Size(), Vector2(660, 100));
    EXPECT_EQ(lowerLeft("Bar/Icon"), Vector3(285, 565, 0));
    EXPECT_EQ(lowerLeft("Pivoted"), Vector3(-340, -640, 0));

    page->GetRect()->SetWidth(920);
    EXPECT_EQ(lowerLeft("Bar/Icon"), Vector3(385, 565, 0));
    // The pivot moves to the page's centre, but the anchored position is measured from the page's
    // lower left corner, at (-460, -640) now that the page is 920 wide.
    page->Find("Pivoted")->SetLocalPosition({});
    EXPECT_EQ(page->Find("Pivoted")->GetRect()->AnchoredPosition(), Vector2(460, 640));
}

using Events = ProbeTest;

TEST_F(Events, CallASnapshotAndSkipTheDead) {
    const auto a = NewProbe("A"), b = NewProbe("B"), c = NewProbe("C"), late = NewProbe("Late");
    Event<> event;
    // In the first Raise, C is still called though just removed, Late is not yet, and B is skipped
    // as dead. Emptying the journal drops the entries from creating the probes and destroying B.
    // The exception must not keep the other listeners from being called.
    event.Add([&] {
        event.Add(late.Get(), &Probe::Say);
        event.Remove(c.Get(), &Probe::Say);
        DestroyImmediate(b);
        Probe::TakeJournal();
        throw std::runtime_error("trouble");
    });
    for (const auto probe : {a, b, c}) event.Add(probe.Get(), &Probe::Say);

    event.Raise();
    EXPECT_EQ(Probe::TakeJournal(), "A.Say C.Say");
    event.Raise();
    EXPECT_EQ(Probe::TakeJournal(), "A.Say Late.Say");
    EXPECT_EQ(errors.Take("trouble"), 2);
}

TEST_F(Events, AListenerMayDestroyTheEventItHears) {
    auto event = std::make_unique<Event<int>>();
    int heard = 0;
    // The event is gone while its Raise is still running, so the call must work on listeners that
    // outlive the event, and the second one still hears 7.
    event->Add([&](int) { event.reset(); });
    event->Add([&](int number) { heard = number; });
    event->Raise(7);
    EXPECT_EQ(heard, 7);
}
