// The steps that stand in for a person at the platform's own screens.

#include <map>

#include "engine/core/Device.h"
#include "engine/platform/Application.h"
#include "playtest/Playtest.h"
#include "startup/DesktopServices.h"

namespace {

using Platform::Desktop;

void Arrange(Playtest&, const Step& step) {
    const std::string& what = step.Word(0);
    if (what == "google")
        Desktop().gameServices.accountToChoose = step.Word(1);
    else if (what == "google-outdated")
        Desktop().gameServices.availability = Platform::GameServices::Availability::NeedsUpdate;
    else if (what == "facebook")
        Desktop().facebook.userToChoose = step.TextFrom(1);
    else if (what == "store" || what == "store-unsigned") {
        Desktop().billing.sells = true;
        Desktop().billing.signsReceipts = what == "store";
    } else if (what == "store-offline")
        Desktop().billing.connectError = "The store cannot be reached";
    else if (what == "no-advertising-id")
        Desktop().activity.answersAdvertisingID = false;
    else if (what == "installer")
        Desktop().activity.hasInstaller = true;
    else if (what == "country")
        Desktop().activity.country = step.Word(1);
    else if (what == "offerwall-closed") {
        if (!Desktop().attribution.CloseOfferwall()) throw StepFailure("the offerwall is not open");
    } else if (what == "no-browser")
        Device::Current().browser = [](const std::string&, const Device::Verdict& verdict) { verdict(false); };
    else if (what == "signed-packages")
        Desktop().activity.packageCertificate = Desktop().activity.OwnCertificate();
    else
        throw StepFailure("the platform has no " + what);
}

void ExpectInstall(Playtest& play, const Step&) {
    play.Retry([] {
        if (Desktop().activity.started.empty()) throw StepFailure("no package has reached the installer");
    });
    play.AcceptEnd();  // the game quits for the installer
}

void ExpectStorePages(Playtest&, const Step& step) {
    const std::string opened = std::to_string(Desktop().gameServices.storePagesOpened);
    if (opened != step.Word(0)) throw StepFailure("the services' store page was opened " + opened + " times");
}

/// What the window has made of the desktop's doings. A driver outside the game waits on the step after it to know
/// that the game has seen them, since only the game's output tells it so.
void WaitForApplication(Playtest& play, const Step& step) {
    static const std::map<std::string, bool (*)()> states{
        {"paused", [] { return Application::IsPaused(); }},
        {"resumed", [] { return !Application::IsPaused(); }},
        {"unfocused", [] { return !Application::IsFocused(); }},
        {"focused", [] { return Application::IsFocused(); }},
    };
    const auto state = states.find(step.Word(0));
    if (state == states.end()) throw std::invalid_argument("the application is never " + step.Word(0));
    play.Retry(
        [&] {
            if (!state->second()) throw StepFailure("the application is not " + step.Word(0));
        },
        step.NumberOr(1, Playtest::patienceSeconds));
}

/// As the window reports the desktop's doings, for a game without one. Nothing runs while the application is paused,
/// so the step after `minimise` is `restore`.
void ActAsTheDesktop(Playtest&, const Step& step) {
    const std::string& what = step.Word(0);
    if (what == "minimise" || what == "restore")
        Application::SetPaused(what == "minimise");
    else if (what == "unfocus" || what == "focus")
        Application::SetFocused(what == "focus");
    else
        throw std::invalid_argument("the desktop cannot " + what);
}

const StepKind platform("platform WHAT [ID]", 1, 2, Arrange);
const StepKind expectInstall("expect-install", 0, 0, ExpectInstall);
const StepKind expectStorePages("expect-store-pages COUNT", 1, 1, ExpectStorePages);
const StepKind app("app minimise|restore|unfocus|focus", 1, 1, ActAsTheDesktop);
const StepKind waitApp("wait-app paused|resumed|unfocused|focused [SECONDS]", 1, 2, WaitForApplication);

}  // namespace
