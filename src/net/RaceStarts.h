#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/TableEnums.h"
#include "engine/core/Ref.h"
#include "wire/Forward.h"
#include "wire/NetEnums.h"

class Race;

namespace Tolvenmark {

/// How the races' replies start a race and what they read of the race that finishes. The race fills these in at file
/// scope; a program without races leaves them empty, and the replies change only the account.
struct RaceStarts {
    /// The race that runs now, if one does.
    Ref<Race> (*current)() = nullptr;
    /// Leaves the race for the lobby, as the player does.
    void (*exitRace)() = nullptr;
    /// The replay of the next race comes from another player, not from the player's own best.
    void (*thirdPartyReplay)(bool fromOthers) = nullptr;
    void (*addReplay)(int16_t trackID, uint8_t trackDiff, int64_t replayUID, const ByteList& replayData,
                      const std::string& nick, const std::string& countryCode, const std::string& profile) = nullptr;
    void (*startRace)(int16_t trackID, ETrackDifficulty diff, ERaceBonusType bonusCarType, int16_t bonusCarCnt,
                      int32_t groundGold, int32_t groundBlue, int16_t suggestID, int32_t suggestValue,
                      const std::vector<float>& bestLapTime) = nullptr;
    void (*startReplay)(int16_t trackID, ETrackDifficulty diff) = nullptr;
    void (*startSupportPolice)(int16_t policeID) = nullptr;
    void (*startGrandPrix)(int64_t grandPrixUID) = nullptr;
    void (*startWorldGrandPrix)(const std::vector<float>& bestLapTime) = nullptr;
    void (*addClanRaceReplay)(const ByteList& replayData, const std::string& nick, const std::string& countryCode,
                              const std::string& profile, bool isGhostRed) = nullptr;
    void (*startClanGrandPrix)() = nullptr;
    void (*startClanBattle)() = nullptr;
    /// The ghost that the finishing race recorded, if it kept one.
    const ByteList* (*ghostOf)(const Ref<Race>& race) = nullptr;
};

inline RaceStarts raceStarts;

/// The race whose finish reply is being handled, while it is: once the player has left it, or once its result is
/// shown, there is none, and the client offers no way out of it.
namespace RaceResults {

/// Whether a race runs now.
bool Racing();

Ref<Race> Finishing();
/// Its result is shown.
void Shown();
/// The ghost of the finishing race; nothing once the player has left it.
const ByteList* FinishedGhost();

}  // namespace RaceResults

}  // namespace Tolvenmark
