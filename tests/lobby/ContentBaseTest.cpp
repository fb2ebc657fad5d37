/*
 * Asks ContentBase::CheckScreen about one page name that exists and one that does not, then
 * compares the answer with the logged error, the toast on screen and the page count.
 */
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "lobby/ContentBase.h"
#include "ui/PageTest.h"

namespace {

using LobbyControls = PageTest;

std::string Toasts() {
    std::string shown;
    // A missing SystemMsg object and one whose texts are all inactive both give an empty string.
    if (const Ref<SceneObject> toast = SceneObject::FindInScenes("SystemMsg"))
        for (const Ref<Text> text : toast->GetComponentsInChildren<Text>())
            if (text->Owner()->ActiveInHierarchy()) shown += text->PlainText();
    return shown;
}

TEST_F(LobbyControls, AControlWhosePageThePacksLackSaysSoAndOpensNothing) {
    EXPECT_FALSE(ContentBase::CheckScreen("PageNowhere"));
    Step();
    EXPECT_EQ(errors.Take("'PageNowhere'"), 1);
    EXPECT_EQ(Toasts(), STR::Get("UI_0153"));
    EXPECT_EQ(PageMgr::GetPageCount(), 0);
}

TEST_F(LobbyControls, AControlWhosePageIsPackedGoesAhead) {
    EXPECT_TRUE(ContentBase::CheckScreen("PageQuest"));
    Step();
    EXPECT_EQ(Toasts(), "");
}

}  // namespace
