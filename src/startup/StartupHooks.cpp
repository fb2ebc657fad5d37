// Lends the fitting to the screen, the scene change, the launcher and the platform's services to the folders below this
// one.

#include "startup/AppSetting.h"
#include "startup/PageLauncher.h"
#include "startup/SceneChanger.h"
#include "startup/TKPlugin.h"
#include "ui/PlatformHooks.h"
#include "ui/SceneHooks.h"

namespace {

// Assigning inside a comma expression that ends in true lets the hook be set while the constant is
// initialised, without a call from elsewhere.
const bool screenHooked = (ScreenShape::fit = [](bool isRace) { AppSetting::Init(isRace); }, true);

// The whole table is replaced at once, so a hook left out of this list would fall back to its
// default. `suggest` and `suggestClosed` go straight through SceneChanger::single to raceSuggest,
// so both must exist when they are called.
const bool sceneHooked =
    (sceneHooks = {
         .changing = [] { return bool(SceneChanger::single); },
         .fadeoutStarted = [] { return SceneChanger::fadeoutStarted; },
         .startStandard = [](const std::string& scene) { SceneChanger::StartStandard(scene); },
         .enterTheRace = [](const std::string& scene,
                            TexturePtr cover) { SceneChanger::EnterTheRace(scene, std::move(cover)); },
         .setProgress = [](float progress) { SceneChanger::SetProgress(progress); },
         .suggest = [](int16_t suggestID) { return SceneChanger::single->raceSuggest->Set(suggestID); },
         .suggestClosed = [] { return SceneChanger::single->raceSuggest->CheckClose(); },
         .restartApp = [] { SceneChanger::RestartApp(); },
         .stopLauncher = [] { PageLauncher::stopLauncher = true; },
     },
     true);

// These lambdas capture nothing and name only static functions of TKPlugin, so setting them
// creates no plugin during static initialisation.
const bool platformHooked =
    (platformHooks = {
         .firstTimeExperience = [](const std::string& userActivity) { TKPlugin::FirstTimeExperience(userActivity); },
         .submitLeaderBoardScore = [](int32_t score) { TKPlugin::SubmitLeaderBoardScore(score); },
         .facebookLoggedIn = [] { return TKPlugin::FB_IsLoggedIn(); },
         .appRestart = [] { TKPlugin::AppRestart(); },
     },
     true);

}  // namespace
