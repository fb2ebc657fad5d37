// What the PvP pages and the race do with the PvP server's replies and notices.

#include "modes/PagePVPOffice.h"
#include "modes/PagePVPReady.h"
#include "modes/PageRaceResult.h"
#include "modes/UIPvpWaitMini.h"
#include "net/VP2PClient.h"
#include "race/Race.h"
#include "race/RacerList.h"
#include "race/UIRacerRank.h"
#include "startup/Audio.h"
#include "ui/PageMgr.h"
#include "wire/AccountRecords.h"

namespace Tolvenmark {
namespace {

// Null when there is no race, no racer list or no row for that host, so callers test the result
// before use.
Ref<UIRacerRank> RankRowOf(int32_t hostID) {
    return Race::single && Race::single->racerList ? Race::single->racerList->GetRacerRankUI(hostID) : nullptr;
}

// The constant exists for its initialiser: the comma expression fills the table during static
// initialisation and then yields true. The handlers look up pages and the race when they are
// called, not here.
const bool filled =
    (pvpScreens = {
         .loggedIn =
             [] {
                 if (const auto lobby = Page::Obj<PagePVPOffice>()) lobby->P2PLoggedIn = true;
             },
         .startedMatching =
             [] {
                 Audio::PlayMusic("universaloblivion", /*loop*/ true);
                 if (const auto lobby = Page::Obj<PagePVPOffice>()) lobby->OnStartMatchingACK();
             },
         .racerLeft =
             [](int32_t hostID) {
                 // A row that was found proves that the race and its list exist, so both can be
                 // used without another check. Nothing is marked while the list is hidden.
                 if (const auto row = RankRowOf(hostID); row && Race::single->racerList->Owner()->ActiveSelf())
                     row->Disconnected();
             },
         .mapFixed =
             [](int16_t secondsLeft) {
                 // The room page has to be there first: a lobby that closes with neither it nor the mini panel
                 // hangs up.
                 if (!Page::Obj<PagePVPReady>())
                     if (const auto room = PageMgr::Add<PagePVPReady>()) room->remainSec = secondsLeft;
                 // This comes after the room page has been added, and the lobby goes last, so the
                 // lobby doesn't close before its successor is there.
                 if (UIPvpWaitMini::single) UIPvpWaitMini::single->Hide(/*destroy*/ true);
                 PageMgr::Remove<PagePVPOffice>();
             },
         .carChanged =
             [](int64_t carUID) {
                 // The room may have been closed before the reply came, and the reply is then
                 // dropped.
                 if (const auto room = Page::Obj<PagePVPReady>()) room->OnChangeCarACK(carUID);
             },
         .tagCarsChanged =
             [](const RecordList<VCarInfo>& cars) {
                 if (const auto room = Page::Obj<PagePVPReady>()) room->OnChangeTagCarACK(cars);
             },
         .startRace =
             [](bool tag) {
                 if (tag)
                     Race::StartPVPTagRace();
                 else
                     Race::StartPVPRace();
             },
         .allReady =
             [](float delay) {
                 if (Race::single) Race::single->SetP2PAllReady(delay);
             },
         .receiveAction =
             [](int32_t sender, const ByteList& action) {
                 // A packet can arrive while no race exists. It is logged and dropped, since there
                 // is nothing to apply it to.
                 if (!Race::single) return Log::Error("Recv P2P packet, but Race.single = null");
                 Race::single->ReceiveAction(sender, action);
             },
         .absence =
             [](int32_t hostID, bool asleep) {
                 const auto row = RankRowOf(hostID);
                 if (!row) return;
                 // Unlike racerLeft, this can be undone: the same row wakes up when the host
                 // returns.
                 if (asleep)
                     row->Sleep();
                 else
                     row->WakeUp();
             },
         .result =
             [](const VP2PClient::Results& results, const VItemList* reward) {
                 // Results without a race are ignored, and no result page opens.
                 if (!Race::single) return;
                 Race::single->TraceCarFinish(/*success*/ false);
                 if (const auto page = PageMgr::Add<PageRaceResult>()) page->SetPVP(results, reward);
             },
     },
     true);

}  // namespace
}  // namespace Tolvenmark
