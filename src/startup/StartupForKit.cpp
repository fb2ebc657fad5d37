// Lends the fitting to the screen, the scene change, the launcher and the platform's services to the folders below this
// one.

#include "account/AccountDataLogin.h"
#include "data/RemainTime.h"
#include "net/AccountRequests.h"
#include "net/RequestState.h"
#include "net/VChatClient.h"
#include "net/VNetClient.h"
#include "net/VP2PClient.h"
#include "startup/AppSetting.h"
#include "startup/PageLauncher.h"
#include "startup/SceneChanger.h"
#include "startup/TKPlugin.h"
#include "ui/PageHooks.h"
#include "ui/PlatformHooks.h"
#include "ui/SceneHooks.h"

namespace {

using Tolvenmark::VChatClient;
using Tolvenmark::VNetClient;
using Tolvenmark::VP2PClient;

// Each client is dispatched until it returns false, so whatever is waiting is handled within one
// call, and only then do the chat and P2P clients run their Loop. A client whose Dispatch kept
// returning true would hold up everything after it.
void PumpNetwork() {
    while (VNetClient::Obj().Dispatch()) {
    }
    while (VChatClient::Obj().Dispatch()) {
    }
    while (VP2PClient::Obj().Dispatch()) {
    }
    VChatClient::Obj().Loop();
    VP2PClient::Obj().Loop();
    // The login test comes first, so while nobody is logged in the timer is not even consulted and
    // no chat check is made.
    if (AccountData::LoggedIn() && RemainTime::Check(RemainTime::Type::Repeat_CheckChatConnect))
        VChatClient::Obj().CheckChatConnect();
}

// The assignment is the left side of a comma expression whose value is true, which lets it run
// while this constant is initialised.
const bool screenHooked = (ScreenShape::fit = [](bool isRace) { AppSetting::Init(isRace); }, true);

// `suggest` and `suggestClosed` dereference SceneChanger::single and its raceSuggest untested, so
// they may be called only during a scene change that has a raceSuggest; `changing` answers the
// first half of that. The other hooks go through static members and have no such condition.
const bool sceneHooked =
    (sceneHooks = {
         .changing = [] { return bool(SceneChanger::single); },
         .fadeoutStarted = [] { return SceneChanger::fadeoutStarted; },
         .startStandard = [](const std::string& scene) { SceneChanger::StartStandard(scene); },
         .enterTheRace = [](const std::string& scene,
                            TexturePtr cover) { SceneChanger::EnterTheRace(scene, std::move(cover)); },
         .setProgress = [](float progress) { SceneChanger::SetProgress(progress); },
         .suggest =
             [](int16_t suggestID) { return SceneChanger::tellSuggest(*SceneChanger::single->raceSuggest, suggestID); },
         .suggestClosed = [] { return SceneChanger::suggestClosed(*SceneChanger::single->raceSuggest); },
         .restartApp = [] { SceneChanger::RestartApp(); },
         .stopLauncher = [] { PageLauncher::stopLauncher = true; },
     },
     true);

const bool platformHooked =
    (platformHooks = {
         .firstTimeExperience = [](const std::string& userActivity) { TKPlugin::FirstTimeExperience(userActivity); },
         .submitLeaderBoardScore = [](int32_t score) { TKPlugin::SubmitLeaderBoardScore(score); },
         .facebookLoggedIn = [] { return TKPlugin::FB_IsLoggedIn(); },
         .appRestart = [] { TKPlugin::AppRestart(); },
     },
     true);

// The members are set one by one, so a hook of this table that is not named here keeps its value,
// whereas the tables above are replaced whole. The lambda is called on the spot and returns true
// only to give the constant a value.
const bool pageHooked = [] {
    pageHooks.isLauncher = [](const PageMgr& manager) {
        // The pointer form of the cast gives null for another kind of page instead of throwing,
        // and a class derived from PageLauncher would count as the launcher too.
        return dynamic_cast<const PageLauncher*>(&manager) != nullptr;
    };
    pageHooks.launcherShown = [] { return bool(Page::Obj<PageLauncher>()); };
    pageHooks.loggedIn = [] { return AccountData::LoggedIn(); };
    pageHooks.pumpNetwork = PumpNetwork;
    pageHooks.backAfterLongPause = [] { Tolvenmark::AccountRequests::DailyInitInfo_REQ(); };
    // Translates the network layer's state into the kit's own enum, so pages need not know
    // EEvtState. A state without a case of its own becomes Other, and so would one added later.
    pageHooks.requestState = [](Tolvenmark::EEventID id) {
        using State = Tolvenmark::RequestState::EEvtState;
        switch (Tolvenmark::RequestState::GetEvtState(id)) {
            case State::eSendReq: return RequestProgress::Sent;
            case State::eReceiveComplete: return RequestProgress::Received;
            case State::eNetworkError: return RequestProgress::Failed;
            default: return RequestProgress::Other;
        }
    };
    pageHooks.rereadsAfterFailure = [](Tolvenmark::EEventID id) {
        return Tolvenmark::RequestState::RereadsAfterFailure(id);
    };
    return true;
}();

}  // namespace
