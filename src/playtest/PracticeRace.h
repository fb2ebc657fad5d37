#pragma once

#include "engine/math/Vector.h"
#include "race/RaceInfo.h"

/// Starts a race without launcher, lobby or server, for scripts, tests and benchmarks. It puts into the account what
/// the server would have sent, and cars if there are none, and then calls the race type's own starter.
///
/// `id` is a track; but a row of the world grand prix for that, a stage for a chase, and unused for the tutorial.
/// Throws for the live types, which need a room.
void StartPracticeRace(Tolvenmark::ERaceType type, int16_t id, Tolvenmark::ETrackDifficulty difficulty);

/// Gives the next normal race that side goal, as a start reply would.
void SetSideGoal(int16_t id, int goalValue);
bool HasSideGoal();

/// For a chase that has not had its start signal yet.
void SetChaseLimit(int seconds);

/// Drives the player's car with the primary finger, as a person would: along the best line or at the criminal, and
/// up for the booster whenever that is full.
class PracticeDriver {
public:
    /// Call before each frame.
    void Steer();
    void Lift();

private:
    Vector2 finger;
    bool isDown = false;
};
