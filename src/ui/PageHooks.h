#pragma once

#include <string>

#include "data/TalkEnums.h"

#include "engine/core/Ref.h"
#include "wire/EEventID.h"

class Page;
class PageMgr;
class UITag;

/// As far as the waiting page follows a request.
enum class RequestProgress { Sent, Received, Failed, Other };

/// What the pages do to the race, the talks, the launcher and the network clients, for the kit, which lies below them
/// all. Each folder fills in its own at file scope; until then there is no race, no talk and nothing to pump.
struct PageHooks {
    /// Whether this scene has a race.
    bool (*raceRunning)() = nullptr;
    /// The race knows a pause by its page's name, and keeps it until told to let go of that name.
    void (*pauseRace)(const std::string& page) = nullptr;
    void (*resumeRace)(const std::string& page) = nullptr;
    /// Leaves the race at the player's word, and any auto-repeat with it.
    void (*leaveRace)() = nullptr;
    /// A race against other players goes on under a page.
    bool (*raceIsLive)() = nullptr;
    bool (*tutorialRace)() = nullptr;
    /// Whether the race's picture needs the depth cleared before the pages are drawn over it.
    bool (*raceNeedsClearedDepth)() = nullptr;
    bool (*isRaceManager)(const PageMgr& manager) = nullptr;
    bool (*isLauncher)(const PageMgr& manager) = nullptr;
    bool (*launcherShown)() = nullptr;
    bool (*isTalk)(const Page& page) = nullptr;
    bool (*talkShown)() = nullptr;
    /// Asks the talk player for a talk that this moment starts; whether one started.
    bool (*startTalk)(Tolvenmark::ETalkStartType type, const std::string& param) = nullptr;
    /// Asks the talk player for a talk that this tag's showing starts.
    void (*startTalkFor)(Ref<UITag> tag) = nullptr;
    /// The back key on a shown talk.
    void (*escapeTalk)() = nullptr;
    bool (*loggedIn)() = nullptr;
    void (*stopAutoRepeat)() = nullptr;
    /// The game client's state of the last request of that kind, for the waiting page.
    RequestProgress (*requestState)(Tolvenmark::EEventID id) = nullptr;
    /// Whether the client reads the account again before it tells of that request's failure.
    bool (*rereadsAfterFailure)(Tolvenmark::EEventID id) = nullptr;
    /// The PvP waiting room, which holds any other race while it is up.
    bool (*pvpWaiting)() = nullptr;
    void (*closePvpWaiting)() = nullptr;
    /// Hands the network clients' queued replies to their handlers, and keeps their links up.
    void (*pumpNetwork)() = nullptr;
    /// The day's state may be stale after a long time in the background.
    void (*backAfterLongPause)() = nullptr;
};

inline PageHooks pageHooks;

namespace PageOf {

bool RaceRunning();
void PauseRace(const std::string& page);
void ResumeRace(const std::string& page);
void LeaveRace();
bool RaceIsLive();
bool TutorialRace();
bool RaceNeedsClearedDepth();
bool IsRaceManager(const PageMgr& manager);
bool IsLauncher(const PageMgr& manager);
bool LauncherShown();
bool IsTalk(const Page& page);
bool TalkShown();
bool StartTalk(Tolvenmark::ETalkStartType type, const std::string& param);
void EscapeTalk();
void StartTalkFor(Ref<UITag> tag);
bool LoggedIn();
void StopAutoRepeat();
RequestProgress RequestStateOf(Tolvenmark::EEventID id);
bool RereadsAfterFailure(Tolvenmark::EEventID id);
bool PvpWaiting();
void ClosePvpWaiting();
void PumpNetwork();
void BackAfterLongPause();

}  // namespace PageOf
