#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"
#include "ui/LobbyHooks.h"
#include "wire/EEventID.h"

class RaceControlType;

/// Plays races of one kind over and over without the player, until the fuel for them runs out, the track is missing
/// or the player stops it. It presses what a player would press, through the pages' own operations, and never sends
/// a request itself; where the game stands it reads afresh from the pages, the scene changer and the race at every
/// step. It lives on an object of its own that outlasts scene loads, so that its routines go on across them.
class AutoRepeater : public Component {
public:
    /// A kind's name is also the name of the routine that repeats it; the grand prix kinds have none.
    NESTED_ENUM(Type, int32_t, None, Race_Normal, Race_PvP, Race_GP, Race_WGP, Race_PvPTag);

    /// Real seconds between two automated steps.
    static constexpr float DELAY = 1.25f;
    /// A result page stays up this long, in real seconds, before the run leaves it.
    static constexpr float ResultSeconds = 6;

    /// Stops whatever ran before, and switches the toggle to the AI's driving.
    static void Start(Type type, Ref<RaceControlType> controlType);
    /// Also closes the waiting page.
    static void Stop();
    static bool IsRunning();

    /// When the result page is open: leaves it for the lobby after a while, unless the player has left it meanwhile.
    Routine CheckFinishRace();

    static inline Ref<AutoRepeater> obj;
    /// Set by the car choice page before a normal run: only then may a track or difficulty that opens meanwhile
    /// become the selected one.
    static inline bool autoSelectNewTrack = false;

private:
    Routine Running(Type type);
    Routine CheckStop();
    Routine Race_Normal();
    Routine Race_PvP();
    Routine Race_PvPTag();
    Routine RacePvp(Type type);

    /// Each returns at once when there is nothing to do.
    Routine CheckWaitingPage();
    Routine CheckMainMenu(LobbyTab tab);
    Routine WaitAck(Tolvenmark::EEventID eventID);
    template <class T>
    Routine WaitPage();
    /// The frames that the normal run waits while the scene changes.
    Routine FollowSceneChange();
};
