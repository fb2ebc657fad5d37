// What the office's pages show of the missions' and the affinity's replies.

#include "modes/Affinity.h"
#include "modes/PageAffinity.h"
#include "net/AffinityRequests.h"
#include "net/MissionRequests.h"
#include "service/PageFacebookSelectFriend.h"
#include "service/missions/PageQuest.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"

namespace Tolvenmark {
namespace {

// The initializer does the work: its comma expression assigns the whole callback table and then
// yields true, so the table is filled during static initialization and no function has to be
// called for it.
const bool missionsFilled =
    (missionScreens = {
         .openQuest =
             [] {
                 // The page is added only if none is open, so a repeated reply doesn't stack a
                 // second one.
                 if (!Page::Obj<PageQuest>()) PageMgr::AddAsync<PageQuest>(/*itsPage*/ true);
             },
         .achievementsRead =
             [] {
                 // A reply that arrives after the page has closed finds no page and does nothing.
                 if (const auto page = Page::Obj<PageQuest>()) page->OnFirstAchieveReq();
             },
         .inviteRewarded =
             [] {
                 if (const auto box = PageMgr::Add<PageMsgBox>())
                     box->SetConfirm("UI_0588", "UI_0596", [] { PageMgr::Remove<PageFacebookSelectFriend>(); });
             },
     },
     true);

// In takeRecheck, std::exchange reads the flag and clears it in one step, so one raised flag leads
// to one recheck.
const bool affinityFilled = (affinityScreens = {
                                 .takeRecheck = [] { return std::exchange(Affinity::CheckUpdatableAffinity, false); },
                                 .releaseStoryTalk = [] { Affinity::ReleaseStoryTalk(); },
                                 .openAffinity =
                                     [] {
                                         if (!Page::Obj<PageAffinity>())
                                             PageMgr::AddAsync<PageAffinity>(/*itsPage*/ true);
                                     },
                             },
                             true);

}  // namespace
}  // namespace Tolvenmark
