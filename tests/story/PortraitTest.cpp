/*
 * Checks the talk portraits, from a single skeleton graphic up to the set that slides faces in and
 * out. The earlier tests register a hand-made figure under a name with UIPortraitSkeletonCreator,
 * spawn a graphic on a canvas and show the figure by that name, then step frames and read the
 * rectangle, the colour or the last generated mesh. Registered skeletons are shared between tests,
 * so the fixture clears them before each one. The later tests use the shipped characters and drive
 * a whole set or creator.
 */
#include "data/DictNpc.h"
#include "data/ShippedData.h"
#include "engine/core/Time.h"
#include "story/UIPortrait.h"
#include "story/UIPortraitSkeletonCreator.h"
#include "story/UISkeletonGraphic.h"
#include "ui/AccountPageTest.h"
#include "ui/Any.h"
#include "ui/SkeletonData.h"

namespace {

/// 200 by 400 units: a body standing on the root, whose left edge is 50 units left of it, and a head that nods.
std::shared_ptr<SkeletonData> Figure(const std::string& name, float importScale = 0.01f) {
    auto data = std::make_shared<SkeletonData>();
    data->name = name + "_SkeletonData";
    data->width = 200;
    data->height = 400;
    data->importScale = importScale;
    // Parents are given by index: the root is bone 0 and the head hangs 300 units above it, so a
    // turn of bone 1 moves the head alone.
    data->bones = {{.name = "root"}, {.name = "head", .parent = 0, .position = {0, 300}}};
    // Each part becomes four mesh vertices, in this order: the body has 0 to 3 and the head 4 to
    // 7. Tests below read the mesh by these numbers, so a part put in front would shift them.
    // Together the parts span x from -50 to 150 and y from 0 to 400.
    data->parts = {{.bone = 0, .rect = {-50, 0, 200, 300}, .uv = {0, 0, 1, 1}},
                   {.bone = 1, .rect = {-20, 0, 100, 100}, .uv = {0, 0, 1, 1}}};
    // The pose at 2 s equals the pose at 0, so the clip loops without a jump.
    data->clips = {
        {.name = "animation",
         .duration = 2,
         .timelines = {
             {.bone = 1, .channel = SkeletonData::Channel::Rotate, .keys = {{0, {0, 0}}, {1, {90, 0}}, {2, {0, 0}}}}}}};
    return data;
}

class Portrait : public AccountPageTest {
protected:
    Portrait() { UIPortraitSkeletonCreator::RemoveAllCreated(); }

    // Gives a graphic without a skeleton. The tests set their flags on it first and then show
    // something.
    static Ref<UISkeletonGraphic> Graphic(float width = 400, float height = 400, bool native = true) {
        const auto graphic =
            SpawnCanvas(fmt::format("Skeleton: {{ width: {}, height: {}, +UISkeletonGraphic: {{}} }}", width, height))
                ->Find("Skeleton")
                ->GetComponent<UISkeletonGraphic>();
        graphic->useNativeScaleRatio = native;
        return graphic;
    }

    // The skeleton is registered before SetImage, which finds it by name. The rectangle starts
    // square, so a width that follows the figure is a visible change. Two frames pass before a
    // test reads the mesh or the rectangle.
    static Ref<UISkeletonGraphic> Showing(const std::string& name, float height) {
        UIPortraitSkeletonCreator::AddCreatedSkeleton(name, Figure(name));
        const auto graphic = Graphic(height, height);
        EXPECT_TRUE(graphic->SetImage(name, /*matchPortraitPos*/ true, "animation"));
        graphic->height = height;
        Step(2);
        return graphic;
    }
};

TEST_F(Portrait, ScalesItsRootToTheRectangle) {
    struct Case {
        float importScale;
        bool native;
        Vector2 size, rootScale;
        float width;  // of the rectangle afterwards
    };
    // Without the skeleton's own proportions, each axis fills the rectangle; with them, the height decides and the
    // rectangle takes the drawn width. A larger import scale makes the skeleton larger.
    for (const auto& [importScale, native, size, rootScale, width] :
         {Case{0.01f, false, {100, 200}, {0.5f, 0.5f}, 100}, Case{0.01f, true, {100, 800}, {2, 2}, 400},
          Case{0.02f, true, {100, 800}, {4, 4}, 800}, Case{0, true, {100, 800}, {0, 0}, 100}}) {
        // Worked for the 200 by 400 figure: without native proportions, 100 by 200 gives 100/200
        // and 200/400, both 0.5. With them, 800/400 gives 2 on both axes and a width of 200 * 2 =
        // 400. An import scale of 0.02 doubles that to 4 and 800. An import scale of 0 gives a
        // scale of 0 but leaves the width at 100.
        const auto graphic = Graphic(size.x, size.y, native);
        graphic->SetSkeletonDataAsset(Figure("Npc9", importScale));
        graphic->Initialize(true);
        graphic->SetSizeDelta(size);
        EXPECT_EQ(graphic->RootBone()->scale, rootScale) << importScale << native;
        EXPECT_FLOAT_EQ(graphic->GetRect()->Width(), width) << importScale << native;
    }
}

TEST_F(Portrait, StandsOnItsRootWhereverTheMeshReaches) {
    // A height of 400 draws the figure at scale 1, so the width becomes 200 and the pivot 50/200 =
    // 0.25.
    const auto graphic = Showing("Hero", 400);
    // The body reaches 50 of its 200 units left of the root, and the root is at its foot.
    EXPECT_NEAR(graphic->GetRect()->Pivot().x, 0.25f, 1e-4f);
    EXPECT_NEAR(graphic->GetRect()->Pivot().y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(graphic->GetRect()->Height(), 400);
    EXPECT_FLOAT_EQ(graphic->GetRect()->Width(), 200);
}

TEST_F(Portrait, MovesWithItsClipAndLoops) {
    const auto graphic = Showing("Hero", 400);
    // Vertex 5 is the second corner of the head's quad.
    const auto headTop = [&] { return graphic->LastGeneratedMesh().vertices.at(5).position; };
    const Vector2 atStart = headTop();
    // Half the clip turns the head by 90 degrees, which moves a corner by 1.41 times its distance
    // from the bone.
    StepSeconds(1);
    EXPECT_GT(Vector2::Distance(headTop(), atStart), 50) << "the head has turned";
    // The limit is 5 and not 0 because the frames need not land exactly on the clip's start.
    StepSeconds(1);
    EXPECT_LT(Vector2::Distance(headTop(), atStart), 5) << "and is back, as the clip loops";
    graphic->freeze = true;
    const Vector2 frozen = headTop();
    StepSeconds(0.5f);
    EXPECT_EQ(headTop(), frozen);
}

TEST_F(Portrait, FrozenBeforeItsFirstBuildStillStandsAndThenHoldsStill) {
    UIPortraitSkeletonCreator::AddCreatedSkeleton("Hero", Figure("Hero"));
    const auto graphic = Graphic();
    graphic->freeze = true;  // as for a page that has lost the focus before its portrait was first drawn
    ASSERT_TRUE(graphic->SetImage("Hero", /*matchPortraitPos*/ true, "animation"));
    Step(2);
    // Two parts of four vertices make 8. A freeze that also held back the first build would leave
    // the mesh without them.
    ASSERT_EQ(graphic->LastGeneratedMesh().vertices.size(), 8u);
    const Vector2 pose = graphic->LastGeneratedMesh().vertices.at(5).position;
    StepSeconds(0.5f);
    EXPECT_EQ(graphic->LastGeneratedMesh().vertices.at(5).position, pose);
}

TEST_F(Portrait, PlacesCharactersAsTheirTableSays) {
    // The Icon column has to match the name given to SetImage, as that name is all the graphic is
    // told about the character.
    LoadShippedTables({{"xls.Npc",
                        "ID\tName\tIcon\tAge\tFullName\tNationality\tAffiliation\tDesc\tSkeletonX\tSkeletonY\t"
                        "SkeletonHeight\n3\tNPC_BRUNO\tNpc3\t47\tNPC_BRUNO_FULL\tNPC_BRUNO_NATION\tNPC_BRUNO_TEAM\t"
                        "NPC_BRUNO_DESC\t0.1\t-0.05\t1.2\n"}});
    UIPortraitSkeletonCreator::AddCreatedSkeleton("Npc3", Figure("Npc3"));
    const auto graphic = Graphic();
    graphic->addPosition = {5, 7};
    std::vector<float> told;
    // SetImage comes before SetHeight and may report a height of its own, so only the last one
    // told is compared.
    graphic->callback.Add([&](float h) { told.push_back(h); });
    graphic->SetImage("Npc3", /*matchPortraitPos*/ true, "animation");
    graphic->SetHeight(900, /*matchPortraitPos*/ true);
    Step(2);
    // The table's height is a share of the height asked for: 900 * 1.2 = 1080. The offsets are
    // shares of that result, not of 900: 0.1 * 1080 = 108 and -0.05 * 1080 = -54. addPosition is
    // then added unscaled.
    EXPECT_FLOAT_EQ(graphic->GetRect()->Height(), 1080);
    EXPECT_EQ(graphic->GetRect()->AnchoredPosition(), Vector2(108 + 5, -54 + 7));
    ASSERT_FALSE(told.empty());
    EXPECT_FLOAT_EQ(told.back(), 1080);
}

TEST_F(Portrait, SwitchesSkeletonsOnlyWhenTheNameChanges) {
    UIPortraitSkeletonCreator::AddCreatedSkeleton("Hero", Figure("Hero"));
    const auto graphic = Graphic();
    // An empty name succeeds only while nothing is shown. The same call at the end of this test,
    // with Hero on show, returns false and disables the graphic.
    EXPECT_TRUE(graphic->SetImage("", false, "")) << "nothing shown, nothing asked for";
    EXPECT_TRUE(graphic->SetImage("Hero", false, "animation"));
    Step(10);
    EXPECT_EQ(graphic->GetColor().a, 1) << "faded in";
    EXPECT_TRUE(graphic->SetImage("Hero", false, "animation"));
    // No frame has passed since the call, so a fade started again would still show here as a lower
    // alpha.
    EXPECT_EQ(graphic->GetColor().a, 1) << "no second fade";
    EXPECT_FALSE(graphic->SetImage("Nobody", false, "")) << "a portrait that is not there";
    EXPECT_EQ(errors.Take("Nobody"), 1);
    // A failed name does not block the graphic: a known one can be shown right after it.
    EXPECT_TRUE(graphic->SetImage("Hero", false, "animation"));
    EXPECT_FALSE(graphic->SetImage("", false, ""));
    EXPECT_FALSE(graphic->Enabled());
    EXPECT_FALSE(graphic->IsValid());
}

TEST_F(Portrait, AnimatesOnRealTimeUntilItsEnd) {
    UIPortraitAnim::AniParam slide;
    Time::SetScale(0);  // a paused race does not hold a portrait
    // The graphic only hosts the routine; the loop reads the progress from slide itself.
    const RoutineHandle started = Graphic()->Start(slide.Start(10, 30, 0.2f));
    float value = 0;
    int frames = 0;
    // The value is read before the step, so the reading that reaches 30 is kept before onAnim is
    // asked again. The bound of 30 frames ends the loop if the animation never does.
    for (; frames < 30 && slide.onAnim(); ++frames) {
        value = slide.Value();
        Step();
    }
    EXPECT_FLOAT_EQ(value, 30);
    EXPECT_EQ(frames, 12) << "the first read at or after 0.2 s ends it";
    EXPECT_FALSE(started.IsRunning());
    // The time scale is global and has to be put back. The checks above are all EXPECT, so this
    // line is reached even when one fails.
    Time::SetScale(1);
}

TEST_F(Portrait, ShipsABreathingSkeletonForEveryCharacter) {
    for (const auto& [id, npc] : Data::Npcs().m_dicNpcs) {
        // Without a second argument the creator finds the skeleton itself, instead of taking one
        // made by the test.
        UIPortraitSkeletonCreator::AddCreatedSkeleton(npc.m_strIcon);
        const auto data = UIPortraitSkeletonCreator::GetCreatedSkeleton(npc.m_strIcon);
        ASSERT_TRUE(data) << npc.m_strIcon;
        EXPECT_EQ(npc.m_strIcon, fmt::format("Npc{}", id));
        EXPECT_TRUE(data->FindClip("animation")) << npc.m_strIcon;
        EXPECT_TRUE(data->atlas) << npc.m_strIcon;
        // Texture coordinates outside 0 to 1 would reach past the atlas.
        for (const SkeletonData::Part& part : data->parts)
            EXPECT_TRUE(part.uv.x >= 0 && part.uv.y >= 0 && part.uv.Max().x <= 1 && part.uv.Max().y <= 1);
    }
}

TEST_F(Portrait, Blinks) {
    const auto graphic = Graphic();
    ASSERT_TRUE(graphic->SetImage("Npc7", /*matchPortraitPos*/ false, "animation"));
    constexpr size_t Lids = 3;  // the fourth part of the rig
    // Four vertices a part put the lids at 12 to 15, and the edge from 12 to 13 is their height. A
    // mesh too small for that gives -1, which fails both checks below instead of passing for an
    // open eye.
    const auto lidHeight = [&] {
        const auto& vertices = graphic->LastGeneratedMesh().vertices;
        return vertices.size() > Lids * 4 + 1
                   ? Vector2::Distance(vertices[Lids * 4].position, vertices[Lids * 4 + 1].position)
                   : -1.f;
    };
    StepSeconds(1);
    EXPECT_NEAR(lidHeight(), 0, 0.01f) << "open";
    // Steps only what is left until 3.02 s on the clip's own clock, which need not agree with the
    // time stepped so far.
    StepSeconds(3.02f - graphic->AnimationTime());
    EXPECT_GT(lidHeight(), 15) << "shut, at " << graphic->AnimationTime();
}

/// The talk box's set, driven as the talk box drives it: the owner moves its animations on once a frame.
TEST_F(Portrait, SlidesFacesInAndOutAndCrossFadesLooks) {
    const Ref<Page> page = PageTest::Open();
    const Ref<SceneObject> object = AnyStatic::AddPortrait(page);
    const Ref<UIPortrait> set = object ? object->GetComponent<UIPortrait>() : nullptr;
    ASSERT_TRUE(set);
    set->SetHeight(976.8f);
    set->SetAnchor(0.58f);
    set->SetOwner(page);
    Step();
    // Calls UpdateFocus before each frame, in the owner's place, and gives up after 120 frames.
    // The result tells whether the routine came to its end.
    const auto run = [&](Routine routine) {
        const RoutineHandle handle = set->Start(std::move(routine));
        for (int frames = 0; handle.IsRunning() && frames < 120; ++frames) {
            set->UpdateFocus();
            Step();
        }
        return !handle.IsRunning();
    };
    const auto x = [](Ref<UIPortraitAnim> portrait) { return portrait->GetRect()->AnchoredPosition().x; };

    ASSERT_TRUE(run(set->SlideIn("Npc1", 976.8f)));
    EXPECT_EQ(set->main->iconName(), "Npc1");
    EXPECT_EQ(x(set->main), 0);
    EXPECT_EQ(set->sub->iconName(), "") << "with no face shown, only the main portrait comes in";

    // No frame is stepped here, so the routine has to finish within Start itself.
    const RoutineHandle again = set->Start(set->SlideIn("Npc1", 976.8f));
    EXPECT_FALSE(again.IsRunning()) << "the face already shown ends at once";

    // The new face takes the main portrait while the old one leaves on the sub portrait, whose
    // name is cleared at the end.
    ASSERT_TRUE(run(set->SlideIn("Npc2", 976.8f)));
    EXPECT_EQ(set->main->iconName(), "Npc2");
    EXPECT_EQ(set->sub->iconName(), "") << "the old face has left to the right, and is gone";
    EXPECT_FALSE(set->sub->graphic()->Enabled());

    set->SetDusk(true);
    EXPECT_EQ(set->main->graphic()->GetColor().r, 0.5f);
    // Unlike a slide, the cross-fade leaves the old look's name on the sub portrait and only takes
    // its alpha to 0.
    ASSERT_TRUE(run(set->ChangeLook("Npc3")));
    EXPECT_EQ(set->main->iconName(), "Npc3");
    EXPECT_EQ(set->sub->iconName(), "Npc2");
    EXPECT_EQ(set->main->graphic()->GetColor(), Color::White) << "the fade writes white over the dusk";
    EXPECT_EQ(set->sub->graphic()->GetColor().a, 0);

    ASSERT_TRUE(run(set->SlideOut()));
    EXPECT_EQ(set->main->iconName(), "");
    EXPECT_FALSE(set->main->graphic()->Enabled());
}

TEST_F(Portrait, MakesPortraitsAheadForPagesOutsideTalks) {
    const auto creator =
        SpawnCanvas(
            "Stage: { width: 240, height: 400, +UIPortraitSkeletonCreator: { countSkeletonChildren: 2, "
            "listInitSkeleton: [Npc1_SkeletonData], isEntered: true } }")
            ->Find("Stage")
            ->GetComponent<UIPortraitSkeletonCreator>();
    Step(2);
    const Ref<UIPortraitAnim> first = creator->GetCreatedUIPortraitAnim(0),
                              second = creator->GetCreatedUIPortraitAnim(1);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(creator->GetCreatedUIPortraitAnim(2)) << "past the end";
    // The list names the asset with its _SkeletonData ending, and the icon name comes out without
    // it. The second portrait has no entry in the list and stays empty.
    EXPECT_EQ(first->iconName(), "Npc1");
    EXPECT_TRUE(first->graphic()->Enabled());
    EXPECT_EQ(second->iconName(), "");
    // The character table stands Npc1 at 0.86 of the stage's height, on the stage's foot.
    EXPECT_NEAR(first->graphic()->GetRect()->Height(), 400 * 0.86f, 0.01f);
    EXPECT_NEAR(first->GetRect()->Height(), 400 * 0.86f, 0.01f);
    // Corner 0 is a lower corner, so equal heights here mean that both rectangles stand on the
    // stage's lower edge.
    const auto foot = [](Ref<RectTransform> rect) { return rect->WorldCorners()[0].y; };
    EXPECT_NEAR(foot(first->GetRect()), foot(creator->GetRect()), 0.01f);
    EXPECT_NEAR(foot(first->graphic()->GetRect()), foot(creator->GetRect()), 0.01f);
}

TEST_F(Portrait, HoldsStillWhileItsPageIsCovered) {
    const Ref<Page> crew = PageMgr::Register(
        Spawn("Crew: { use: kit/Dialog, +Page: {}, Stage: { width: 240, height: 400, +UIPortraitSkeletonCreator: { "
              "countSkeletonChildren: 1, listInitSkeleton: [Npc1], isEntered: true, owner: ^ } } }")
            ->GetComponent<Page>());
    StepSeconds(0.5f);
    const Ref<UISkeletonGraphic> face =
        crew->Owner()->Find("Stage")->GetComponent<UIPortraitSkeletonCreator>()->GetCreatedUIPortraitAnim(0)->graphic();
    EXPECT_FALSE(face->freeze);
    // Opening a page takes the focus from the crew page, and removing it gives the focus back;
    // freeze follows both ways.
    const Ref<Page> over = PageTest::Open();
    StepSeconds(0.5f);
    EXPECT_TRUE(face->freeze) << "another page has the focus";
    PageMgr::Remove(over);
    StepSeconds(0.5f);
    EXPECT_FALSE(face->freeze);
}

}  // namespace
