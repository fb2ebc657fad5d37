/*
 * Drives the page stack as a player would, with taps, the back key and passing time, and checks
 * which page has the focus, which are shown and what is drawn. Pages open through Open or
 * PageMgr::Add and go through Back or ClosePage. A closed page is unregistered first and lives on
 * until its fade ends, so many tests check `registered` at once but step for half a second before
 * they expect the object to be gone.
 */
#include "engine/canvas/Canvas.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "ui/PageMsgBox.h"
#include "ui/PageTest.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "ui/UICamera.h"
#include "ui/UITag.h"

using PageStack = PageTest;

TEST_F(PageStack, SortsByPriorityAndALowPageSlipsInBelowTheFocus) {
    const Ref<Page> pages[] = {Open(), Open(), Open("priority: High"), Open("priority: High"), Open()};
    std::vector<int> orders;
    for (const Ref<Page> page : pages) orders.push_back(page->canvas->SortingOrder());
    // The last page is of normal priority, so it gets 3, just above the normal pages at 1 and 2
    // and below the high ones at 53 and 54. It takes no touches, as the focus stays with the page
    // at 54.
    EXPECT_EQ(orders, (std::vector{1, 2, 53, 54, 3}));
    EXPECT_FALSE(pages[4]->raycaster.enabled());

    // Going back follows the sorting order from 54 down to 1, not the order of opening, so page 4
    // comes between the high pages and the first two.
    for (const int expected : {3, 2, 4, 1, 0}) {
        ASSERT_EQ(PageMgr::focused(), pages[expected]);
        EXPECT_TRUE(pages[expected]->raycaster.enabled());
        manager->Back();
    }
    StepSeconds(0.5f);
    // With no page left, the focus falls to the manager, which is a page itself.
    EXPECT_TRUE(PageMgr::CheckFocused(manager));
    EXPECT_FALSE(pages[0]);
}

TEST_F(PageStack, TopPagesTakeTurnsButAWaitingPageNeverQueues) {
    const auto first = Open("priority: Top"), destroyed = Open("priority: Top"), second = Open("priority: Top");
    // A page destroyed while it queues must be skipped when its turn comes.
    DestroyImmediate(destroyed->Owner());
    const auto waiting = PageMgr::Add<PageWaiting>();
    EXPECT_TRUE(PageMgr::CheckFocused(waiting));
    waiting->ClosePage();
    StepSeconds(0.5f);
    // Closing the waiting page must not release the queue, because the first top page is still
    // open.
    EXPECT_FALSE(second->Owner()->ActiveSelf());

    first->ClosePage();
    StepSeconds(0.5f);
    EXPECT_TRUE(PageMgr::CheckFocused(second));
    EXPECT_EQ(second->canvasGroup->Alpha(), 1);
}

TEST_F(PageStack, APageThatHidesItsParentBringsItBack) {
    // The half seconds below let the opening and closing run out, since the parent is hidden and
    // shown again around them.
    const auto below = Open(), above = Open("hideParent: true");
    StepSeconds(0.5f);
    EXPECT_FALSE(below->Owner()->ActiveSelf());
    above->ClosePage();
    StepSeconds(0.5f);
    EXPECT_TRUE(below->Owner()->ActiveSelf());
}

TEST_F(PageStack, TheBackKeyAsksTheNewestHandlerFirstAndAtLastWhetherToQuit) {
    const auto page = Open("escapeEvent: Page.ClosePage");
    const auto widget = SceneObject::Create("Widget")->AddComponent<CanvasGroup>();
    std::string heard;
    // A handler's result tells whether it dealt with the key. The newer one returns false, so the
    // older one is asked; that one returns true, so the page's own escapeEvent does not run.
    page->AddEscape(widget, [&] { return heard += "old ", true; });
    page->AddEscape(page, [&] { return heard += "new ", false; });
    PressBack();
    EXPECT_EQ(heard, "new old ");
    EXPECT_TRUE(page->registered);

    // The older handler goes with its widget. The next press therefore gets past the newer handler
    // to escapeEvent, which closes the page, and the one after that reaches the manager, which
    // asks with a box.
    DestroyImmediate(widget);
    PressBack();
    EXPECT_FALSE(page->registered);
    PressBack();
    EXPECT_TRUE(Page::Obj<PageMsgBox>()->mustUserClose);
}

TEST_F(PageStack, ABoxRunsOnlyItsActionsAndAnImportantOneCannotBeDismissed) {
    int yes = 0, no = 0;
    const auto open = [&](bool important) {
        const auto box = PageMgr::Add<PageMsgBox>();
        box->SetYesNo("UI_0001", "UI_0002", [&] { ++yes; }, [&] { ++no; }, important);
        // The box has to finish opening before it is tapped.
        StepSeconds(1);
        return box;
    };
    const auto important = open(true);
    TapOn(important, "Board/BtnYes");
    Tap({20, 20});
    PressBack();
    EXPECT_TRUE(important->registered);
    // Yes ran once and left the box open, and neither the tap beside it nor the back key counted
    // as No.
    EXPECT_EQ(std::pair(yes, no), std::pair(1, 0));

    const auto plain = open(false);
    EXPECT_TRUE(UITag::GetByTag(UITag::MSGBOX_CLOSE)->Owner()->IsWithin(plain->Owner()));
    PressBack();
    EXPECT_FALSE(plain->registered);
    // Dismissing a plain box with the back key runs its No action.
    EXPECT_EQ(no, 1);

    const auto tappedAway = open(false);
    Tap({20, 20});
    EXPECT_FALSE(tappedAway->registered);
}

TEST_F(PageStack, AClosingWaitLetsATapThroughWhileItFades) {
    int yes = 0;
    const auto box = PageMgr::Add<PageMsgBox>();
    box->SetYesNo("UI_0001", "UI_0002", [&] { ++yes; }, {});
    StepSeconds(1);
    const auto waiting = PageMgr::Add<PageWaiting>();
    StepSeconds(0.5f);
    waiting->ClosePage();
    Step();
    // Without this the tap below could succeed merely because the waiting page had already gone.
    ASSERT_TRUE(Page::Obj<PageWaiting>()) << "still fading";
    TapOn(box, "Board/BtnYes");
    EXPECT_EQ(yes, 1);
}

TEST_F(PageStack, ABoxBlursWhatLiesBehindIt) {
    Spawn("Half: {left: 0, width: 360, +Image: {color: white}}", manager->Owner());
    const auto box = PageMgr::Add<PageMsgBox>();
    StepSeconds(1);
    EXPECT_EQ(box->rtTexture->Height(), 136);
    const Bitmap shot = Shot();
    const auto brightness = [&](int x) { return shot.Pixel(x, 100).g; };
    // The white half ends at x = 360. With a sharp edge both points on one side would be equally
    // bright; the blur darkens 355 against 200 and lightens 368 against 520.
    EXPECT_GT(brightness(200), brightness(355) + 0.05f);
    EXPECT_GT(brightness(368), brightness(520) + 0.05f);
}

TEST_F(PageStack, AnAsynchronousAddEndsItsWaitAndNoWaitJoinsAFadingPage) {
    bool completed = false;
    PageMgr::AddAsync<PageMsgBox>(/*itsPage*/ true, [&] { completed = true; });
    const auto waiting = PageWaiting::Live();
    ASSERT_TRUE(StepUntil([&] { return !waiting->registered; }, 0.2f));
    EXPECT_TRUE(completed);
    // While it fades, the page can still be found through Obj but not through Live, so a new wait
    // does not join a page that is about to vanish.
    EXPECT_EQ(Page::Obj<PageWaiting>(), waiting);
    EXPECT_FALSE(PageWaiting::Live());
    EXPECT_TRUE(PageMgr::CheckFocused(Page::Obj<PageMsgBox>()));

    PageMgr::AddAsync("Nothing", true, [] { ADD_FAILURE(); });
    StepSeconds(0.5f);
    // The first letter is left off, so the message matches whether the name is written with a
    // capital or not.
    EXPECT_GE(errors.Take("othing"), 1);
    EXPECT_FALSE(PageMgr::OnAddAsync());
    EXPECT_FALSE(Page::Obj<PageWaiting>());
}

TEST_F(PageStack, ToastsStayAsLongAsTheyTakeToRead) {
    EXPECT_FLOAT_EQ(SystemMsg::SecondsToRead(std::string(20, 'x')), 1.7f);
    EXPECT_FLOAT_EQ(SystemMsg::SecondsToRead(std::string(100, 'x')), 4.2f);
    // This string is 100 characters long like the one before, but its two colour openings take 2
    // seconds off the time.
    EXPECT_FLOAT_EQ(SystemMsg::SecondsToRead("<color=#<color=#" + std::string(84, 'x')), 2.2f);
    SystemMsg::Add("UI_OK");
    StepSeconds(2.2f);
    EXPECT_TRUE(SceneObject::FindInScenes("SystemMsg"));
    StepSeconds(0.3f);
    EXPECT_FALSE(SceneObject::FindInScenes("SystemMsg"));
}

TEST_F(PageStack, PagesKeepToTheBandOfTheScenesOwnPageAndStandStillWhenCovered) {
    // As a tall screen's lobby sets it: 80 pixels of notch and 60 of gesture bar off a 1280 high screen.
    const Rect band{0, 60.f / 1280, 1, 1140.f / 1280};
    UICamera::GetCam(/*isTopPage*/ false)->viewport = band;
    // The pages' camera takes over the band here, so the scene's camera has to be set first.
    UICamera::MatchTopPageCamera();
    const Ref<Page> below = Open();
    EXPECT_EQ(below->canvas->GetCamera()->viewport, band);

    const Ref<SceneObject> title = below->Owner()->Find("Board");
    const Vector2 shown = CentreOf(title);
    // The second page covers the first, whose board must stay exactly where it was.
    Open();
    StepSeconds(0.5f);
    EXPECT_EQ(CentreOf(title), shown);
}

TEST_F(PageStack, AToastAboutAControlStandsOnItAndOneAboutAControlThatIsGoneByTheLastTouch) {
    const Ref<Page> page = Open();
    const Ref<SceneObject> close = page->Owner()->Find("Board/MsgBoxBaseSet/Title/Close");
    const auto newestMiddle = [] {
        Ref<SceneObject> newest;
        for (const Ref<SceneObject> bubble : SceneObject::FindInScenes("SystemMsg")->Children())
            if (bubble->ActiveSelf()) newest = bubble;
        // With no bubble on show this gives a point off the screen, so the checks on its height
        // fail instead of reading a null object.
        return newest ? Canvas::LocalToScreen(newest, newest->GetRect()->LocalRect().Center()) : Vector2{-1, -1};
    };
    const Vector2 touch{360, 300};
    // This sets the last touch, from which the toast for the missing control is placed at the end.
    Tap(touch);

    SystemMsg::AddOver(close, "UI_OK");
    Step();
    const Rect shape = close->GetRect()->LocalRect();
    const float middle = newestMiddle().y;
    EXPECT_GE(middle, Canvas::LocalToScreen(close, shape.Min()).y);
    EXPECT_LE(middle, Canvas::LocalToScreen(close, shape.Max()).y);

    // Where the control has gone, the toast takes the place that every other toast takes.
    Ref<SceneObject> gone = SceneObject::Create("Gone");
    DestroyImmediate(gone);
    SystemMsg::AddOver(gone, "UI_OK");
    Step();
    EXPECT_NEAR(newestMiddle().y, touch.y + SystemMsg::SHOW_HEIGHT * Screen::Height(), 1);
}
