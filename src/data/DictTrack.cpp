/*
 * Loads the tracks and their difficulties, and finds them by id, type, icon or required level. The
 * constructor ties each table to its container, and AfterLoadData then adds the random track's
 * row, so it has to run once the table's own rows are in. Callers get pointers into these
 * containers, not copies. GetTrackRatio reads a track's difficulty from its place among the normal
 * tracks, so the order of the rows matters.
 */
#include "data/DictTrack.h"

#include <algorithm>
#include <cctype>

#include "data/DataLoader.h"

namespace Tolvenmark {
namespace {

constexpr int16_t randomTrackID = 0;
constexpr float tracksPerDifficultyStep = 0.25f;

}  // namespace

void VDictTrackInfo::GetData(const TableRow& row) {
    VDictSlot::GetData(row);
    row.GetData("ReqLevel", m_byReqLevel);
    row.GetData("Reverse", m_bReverse);
    row.GetData("Type", m_byType);
    row.GetData("Exp", m_nExp);
    row.GetData("Gold", m_nGoldReward);
    row.GetData("GroundGold", m_nGroundGold);
    row.GetData("Lap", m_byLap);
    row.GetData("Distance", m_fDistance);
    row.GetDataStrID("Desc", m_strDesc);
    row.GetData("OffRoad", m_bOffRoad);
}

void VDictTrackDiffInfo::GetData(const TableRow& row) {
    row.GetData("RewardRate", m_fRewardRate);
    row.GetData("Diff", m_byDiff);
    row.GetDataStrID("Name", m_strName);
    row.GetData("Icon", m_strIcon);
}

DictTrack::DictTrack() : Dict("DictTrack") {
    AddData("xls.Track", m_dicTrack);
    AddData("xls.TrackDiff", m_dicTrackDiff);
    AddText("Text_Track_loc_Kor");
    AddText("Text_TrackDiff_loc_Kor");
}

void DictTrack::AfterLoadData() {
    // Checked first, because indexing with an id the table already holds would yield that row, and
    // its name and icon would be overwritten below.
    if (const VDictTrackInfo* taken = GetTrackInfo(randomTrackID))
        throw TableError("xls.Track", taken->line, "ID", "0 is kept for the random track");
    VDictTrackInfo& random = m_dicTrack[randomTrackID];
    random.owner = this;
    random.m_strName.Set("Random");
    random.m_strIcon = "RandomTrack";
}

const VDictTrackInfo* DictTrack::GetTrackInfo(int16_t id) const { return GetInfo(m_dicTrack, id); }

const VDictTrackInfo* DictTrack::GetTrackInfo(ETrackType type) const {
    return First(m_dicTrack, [&](const VDictTrackInfo& track) { return track.m_eType() == type; });
}

const VDictTrackInfo* DictTrack::GetTrackInfoByName(std::string_view iconName) const {
    // Without this, an empty name would equal the icon of a track that has none.
    if (iconName.empty()) return nullptr;
    // Takes an unsigned char because std::tolower is undefined for negative char values.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return First(m_dicTrack, [&](const VDictTrackInfo& track) {
        return std::ranges::equal(track.m_strIcon, iconName, {}, lower, lower);
    });
}

RowList<VDictTrackInfo> DictTrack::GetTrackList(ETrackType type) const {
    return Select(m_dicTrack, [&](const VDictTrackInfo& track) { return track.m_eType() == type; });
}

const VDictTrackDiffInfo* DictTrack::GetTrackDiffInfo(uint8_t diff) const { return GetInfo(m_dicTrackDiff, diff); }

// For an unknown id both outputs keep the caller's values.
bool DictTrack::GetTrackExp(int16_t sTrackID, int32_t& nExp, int32_t& nGoldReward) const {
    const VDictTrackInfo* track = GetTrackInfo(sTrackID);
    if (!track) return false;
    nExp = track->m_nExp;
    nGoldReward = track->m_nGoldReward;
    return true;
}

const VDictTrackInfo* DictTrack::GetTrackInfoByLevel(int16_t level) const {
    const auto open = GetTrackListByLevel(level);
    // Among equals max_element keeps the first: with required levels 1, 3 and 3, level 5 gets the
    // first 3.
    return open.empty() ? nullptr : *std::ranges::max_element(open, {}, &VDictTrackInfo::m_byReqLevel);
}

RowList<VDictTrackInfo> DictTrack::GetTrackListByLevel(int16_t level) const {
    return Select(m_dicTrack, [&](const VDictTrackInfo& track) {
        return track.m_eType() == ETrackType::NormalRace && track.m_byReqLevel <= level;
    });
}

float DictTrack::GetTrackRatio(int16_t trackID, ETrackDifficulty difficulty) const {
    const auto tracks = GetTrackList(ETrackType::NormalRace);
    // A single track would make the divisor below 0, and an empty list would wrap the unsigned
    // size.
    if (tracks.size() < 2) return static_cast<float>(tracks.size());

    const auto found = std::ranges::find(tracks, trackID, &VDictTrackInfo::m_sID);
    // An id that is not among the normal tracks counts as the first of them.
    const float position = found == tracks.end() ? 0 : static_cast<float>(found - tracks.begin());
    const float stepsAboveDay = static_cast<float>(difficulty) - static_cast<float>(ETrackDifficulty::Day);
    // Of 5 tracks, the third at one step above Day gives (0.25 + 2) / 4 = 0.5625; the last gives
    // 1.0625.
    return (stepsAboveDay * tracksPerDifficultyStep + position) / static_cast<float>(tracks.size() - 1);
}

}  // namespace Tolvenmark
