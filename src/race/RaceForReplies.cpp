// Lends the races' replies the race: how they start one and what they read of the one that finishes.

#include "net/RaceStarts.h"
#include "race/PageRace.h"
#include "race/Race.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

// Fills the whole table during static initialisation, so code under net can start races without
// including the race's headers. The lambdas capture nothing and look at Race only when called.
// Designated initialisers have to keep the order in which RaceStarts declares its members.
const bool hooked =
    (raceStarts = {
         .current = [] { return Race::single; },
         .exitRace = [] { PageRace::ExitRace(); },
         .thirdPartyReplay = [](bool fromOthers) { Race::forceReplayThirdParty = fromOthers; },
         .addReplay =
             [](int16_t trackID, uint8_t trackDiff, int64_t replayUID, const ByteList& replayData,
                const std::string& nick, const std::string& countryCode, const std::string& profile) {
                 // The last three arguments are all strings, so swapping two of them would still
                 // compile and put a ghost under the wrong name or country.
                 Race::AddReplay(trackID, trackDiff, replayUID, replayData, nick, countryCode, profile);
             },
         .startRace =
             [](int16_t trackID, ETrackDifficulty diff, ERaceBonusType bonusCarType, int16_t bonusCarCnt,
                int32_t groundGold, int32_t groundBlue, int16_t suggestID, int32_t suggestValue,
                const std::vector<float>& bestLapTime) {
                 // The same care is needed here: groundGold and groundBlue share a type and are
                 // told apart only by position.
                 Race::StartRace(trackID, diff, bonusCarType, bonusCarCnt, groundGold, groundBlue, suggestID,
                                 suggestValue, bestLapTime);
             },
         .startReplay = [](int16_t trackID, ETrackDifficulty diff) { Race::StartReplay(trackID, diff); },
         .startSupportPolice = [](int16_t policeID) { Race::StartSupportPolice(policeID); },
         .startGrandPrix = [](int64_t grandPrixUID) { Race::StartGrandPrix(grandPrixUID); },
         .startWorldGrandPrix = [](const std::vector<float>& bestLapTime) { Race::StartWorldGrandPrix(bestLapTime); },
         .addClanRaceReplay =
             [](const ByteList& replayData, const std::string& nick, const std::string& countryCode,
                const std::string& profile,
                bool isGhostRed) { Race::AddClanRaceReplay(replayData, nick, countryCode, profile, isGhostRed); },
         .startClanGrandPrix = [] { Race::StartClanGrandPrix(); },
         .startClanBattle = [] { Race::StartClanBattle(); },
         .ghostOf = [](const Ref<Race>& race) -> const ByteList* {
             // The pointer leads into the replay that the race holds, so it must not outlive that
             // replay. Null means that the race has no replay to cache.
             return race->replayForCaching ? race->replayForCaching->GetBuff() : nullptr;
         },
     },
     true);

}  // namespace
}  // namespace Tolvenmark
