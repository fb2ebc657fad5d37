// The ghosts that the server has sent, kept so that a race on the same track need not download its own again.
#include "data/DictTrack.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/Racer.h"
#include "track/ReplayInfo.h"
#include "wire/VEventBuff.h"

using namespace Tolvenmark;

void Race::AddReplay(int16_t trackID, uint8_t trackDiff, int64_t replayUID, const ByteList& replayData,
                     const std::string& nick, const std::string& countryCode, const std::string& profile) {
    // The list is kept in order of use, with one entry for a track and difficulty. An entry that
    // is found is taken out here and put back at the end, which leaves the one unused for longest
    // at the front.
    std::shared_ptr<ReplayInfo> entry = GetReplay(trackID, trackDiff);
    std::erase(replayList, entry);
    // Without a valid UID the track's old entry is dropped and nothing takes its place.
    if (replayUID <= 0) return;

    if (!entry) {
        Log::Info("New replay data (Replay UID: {}", replayUID);
        entry = std::make_shared<ReplayInfo>();
        entry->trackID = trackID;
        entry->trackDiff = trackDiff;
    }
    replayList.push_back(entry);
    if (replayList.size() > MAX_CACHED_REPLAY) {
        Log::Info("Remove cached replay data (The oldest one)");
        // The entry in hand was just put at the back, so the front one to go is another track's.
        replayList.erase(replayList.begin());
    }

    // The same UID means the same recording: the stored buffer stays and replayData is ignored.
    if (entry->replayUID == replayUID) return Log::Info("Use cached replay data (Replay UID: {}", replayUID);
    if (entry->replayUID != -1) Log::Info("Change replay data (Replay UID: {} -> {}", entry->replayUID, replayUID);
    entry->replayUID = replayUID;
    // Assigns the base part alone, so that the track, the difficulty and the UID set above
    // survive.
    static_cast<ReplayBaseInfo&>(*entry) = {std::make_shared<VEventBuff>(replayData), nick, countryCode, profile};
}

void Race::AddClanRaceReplay(const ByteList& replayData, const std::string& nick, const std::string& countryCode,
                             const std::string& profile, bool isGhostRed) {
    // These have no track key and no limit here; they pile up in the order of the calls, apart
    // from replayList.
    clanRaceReplayList.push_back(std::make_shared<ReplayBaseInfo>(std::make_shared<VEventBuff>(replayData), nick,
                                                                  countryCode, profile, isGhostRed));
}

std::shared_ptr<ReplayInfo> Race::GetReplay(int16_t trackID, uint8_t trackDiff) {
    for (const auto& entry : replayList)
        if (entry->trackID == trackID && entry->trackDiff == trackDiff) return entry;
    return nullptr;
}

int64_t Race::GetReplayUID(int16_t trackID, ETrackDifficulty trackDiff) {
    const auto entry = GetReplay(trackID, static_cast<uint8_t>(trackDiff));
    // -1 stands for no ghost of this track, so a caller can tell it from a real UID.
    return entry ? entry->replayUID : -1;
}

void Race::PrepareReplay() {
    RaceInfo& info = *curRaceInfo;
    // Cleared before the early return, so that no ghost of the last race is carried over.
    curReplays.clear();
    if (info.replayUsage == ReplayUsage::None) return;

    // A race without a stored ghost falls back to None, which also makes it skip the exclusive
    // part below.
    if (info.type == ERaceType::ClanBattle)
        curReplays = clanRaceReplayList;
    else if (const auto entry = GetReplay(info.trackInfo->m_sID, static_cast<uint8_t>(info.difficulty)))
        curReplays = {entry};
    else
        info.replayUsage = ReplayUsage::None;
    // The buffers outlive a race, and one that has been played has to be read from its start
    // again.
    for (const auto& replay : curReplays) replay->data->ResetReadIdx();

    if (info.replayUsage != ReplayUsage::Exclusive) return;
    // The recording's head tells which car to build; a head that cannot be read gives the default
    // one.
    const auto head = curReplays.front()->LoadHeadData(/*resetReadIdx*/ true).value_or(ReplayBaseInfo::Head());
    const auto racer = std::make_shared<Racer>();
    racer->SetCarID(head.carID, head.color, /*myTeam*/ false);
    racer->identity = CarDriving::Identity::Ghost;
    // Replaces the whole field: an exclusive replay runs with the ghost as its single racer.
    info.racer = {racer};
}
