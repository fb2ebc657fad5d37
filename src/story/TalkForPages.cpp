// What the kit's pages ask of the talk player, and the stories that the account has it tell.

#include "story/PageTalkPlayer.h"
#include "ui/BroadCaster.h"
#include "ui/PageHooks.h"
#include "ui/PageMgr.h"

namespace {

const bool hooked = [] {
    pageHooks.isTalk = [](const Page& page) { return dynamic_cast<const PageTalkPlayer*>(&page) != nullptr; };
    pageHooks.talkShown = [] { return bool(Page::Obj<PageTalkPlayer>()); };
    pageHooks.startTalk = [](Tolvenmark::ETalkStartType type, const std::string& param) {
        return PageTalkPlayer::CheckStart(type, param, nullptr);
    };
    pageHooks.startTalkFor = [](Ref<UITag> tag) { PageTalkPlayer::CheckStart(tag); };
    pageHooks.escapeTalk = [] {
        if (const auto talk = Page::Obj<PageTalkPlayer>()) talk->OnEscape();
    };
    return true;
}();

// The account's story steps tell which group to play; the talk player opens for it.
const Subscription playsStories = BroadCaster::OnPlayStory.Add([](int16_t groupID, int32_t fromLine) {
    if (const auto player = PageMgr::Add<PageTalkPlayer>()) player->StartStoryGroup(groupID, fromLine);
});

}  // namespace
