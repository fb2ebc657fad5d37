// What the kit's pages ask of the talk player.

#include "story/PageTalkPlayer.h"
#include "ui/PageHooks.h"

namespace {

const bool hooked = [] {
    pageHooks.isTalk = [](const Page& page) { return dynamic_cast<const PageTalkPlayer*>(&page) != nullptr; };
    pageHooks.talkShown = [] { return bool(Page::Obj<PageTalkPlayer>()); };
    return true;
}();

}  // namespace
