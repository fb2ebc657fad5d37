/*
 * Passes the pages' questions and orders on through the function pointers in the shared pageHooks,
 * testing each pointer first. With a hook unset, orders do nothing, yes-or-no questions answer
 * false and a request's state reads as Other. The pointers start as constant nulls, so pageHooks
 * is ready before any file-scope initializer fills one in.
 */
#include "ui/PageHooks.h"

bool PageOf::RaceRunning() { return pageHooks.raceRunning && pageHooks.raceRunning(); }

// The name is the only link between a pause and its end, so ResumeRace must get exactly the same
// one.
void PageOf::PauseRace(const std::string& page) {
    if (pageHooks.pauseRace) pageHooks.pauseRace(page);
}

void PageOf::ResumeRace(const std::string& page) {
    if (pageHooks.resumeRace) pageHooks.resumeRace(page);
}

void PageOf::LeaveRace() {
    if (pageHooks.leaveRace) pageHooks.leaveRace();
}

bool PageOf::RaceIsLive() { return pageHooks.raceIsLive && pageHooks.raceIsLive(); }

bool PageOf::TutorialRace() { return pageHooks.tutorialRace && pageHooks.tutorialRace(); }

bool PageOf::RaceNeedsClearedDepth() { return pageHooks.raceNeedsClearedDepth && pageHooks.raceNeedsClearedDepth(); }

// False with the hook unset, so PageMgr::OnCreate then sets the screen up as for a scene without a
// race.
bool PageOf::IsRaceManager(const PageMgr& manager) {
    return pageHooks.isRaceManager && pageHooks.isRaceManager(manager);
}

bool PageOf::IsLauncher(const PageMgr& manager) { return pageHooks.isLauncher && pageHooks.isLauncher(manager); }

bool PageOf::LauncherShown() { return pageHooks.launcherShown && pageHooks.launcherShown(); }

bool PageOf::IsTalk(const Page& page) { return pageHooks.isTalk && pageHooks.isTalk(page); }

bool PageOf::TalkShown() { return pageHooks.talkShown && pageHooks.talkShown(); }

bool PageOf::StartTalk(Tolvenmark::ETalkStartType type, const std::string& param) {
    return pageHooks.startTalk && pageHooks.startTalk(type, param);
}

void PageOf::EscapeTalk() {
    if (pageHooks.escapeTalk) pageHooks.escapeTalk();
}

bool PageOf::PvpWaiting() { return pageHooks.pvpWaiting && pageHooks.pvpWaiting(); }

void PageOf::ClosePvpWaiting() {
    if (pageHooks.closePvpWaiting) pageHooks.closePvpWaiting();
}

void PageOf::StartTalkFor(Ref<UITag> tag) {
    if (pageHooks.startTalkFor) pageHooks.startTalkFor(tag);
}

void PageOf::StopAutoRepeat() {
    if (pageHooks.stopAutoRepeat) pageHooks.stopAutoRepeat();
}

// Other says that the request was neither sent, received nor failed as far as is known.
RequestProgress PageOf::RequestStateOf(Tolvenmark::EEventID id) {
    return pageHooks.requestState ? pageHooks.requestState(id) : RequestProgress::Other;
}

bool PageOf::RereadsAfterFailure(Tolvenmark::EEventID id) {
    return pageHooks.rereadsAfterFailure && pageHooks.rereadsAfterFailure(id);
}

// False with the hook unset, which makes Page::ShowMsgBox_ExitRace offer a reload of the scene.
bool PageOf::LoggedIn() { return pageHooks.loggedIn && pageHooks.loggedIn(); }

void PageOf::PumpNetwork() {
    if (pageHooks.pumpNetwork) pageHooks.pumpNetwork();
}

void PageOf::BackAfterLongPause() {
    if (pageHooks.backAfterLongPause) pageHooks.backAfterLongPause();
}
