#pragma once

#include "data/TableEnums.h"
#include "wire/RankData.h"

/// The cached pages of one track ranking: one track, at one difficulty, in one league.
class RaceRankManager : public Tolvenmark::RankData<Tolvenmark::VRaceRank> {
public:
    /// A page of another ranking starts a fresh window.
    void Insert(int16_t pageTrackID, Tolvenmark::ETrackDifficulty pageDiff, bool pageIsMajor,
                const Tolvenmark::RecordList<Tolvenmark::VRaceRank>& list, std::shared_ptr<Tolvenmark::VRaceRank> my,
                int total, int startIdx) {
        if (pageTrackID != trackID || pageDiff != diff || pageIsMajor != isMajor) ClearList();
        trackID = pageTrackID;
        diff = pageDiff;
        isMajor = pageIsMajor;
        RankData::Insert(list, std::move(my), total, startIdx);
    }

    int16_t trackID = -1;
    Tolvenmark::ETrackDifficulty diff = Tolvenmark::ETrackDifficulty::None;
    bool isMajor = false;
};
