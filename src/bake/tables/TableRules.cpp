// What the game's code takes for granted about its tables.

#include "bake/tables/TableCheck.h"
#include "data/DictCar.h"
#include "data/DictCharge.h"
#include "data/DictMgr.h"
#include "data/DictRandomBox.h"
#include "data/DictReward.h"
#include "data/DictTalkBox.h"
#include "data/DictTrack.h"
#include "data/ShopShelf.h"
#include "data/TableRow.h"
#include "data/VDictStaticInfo.h"

using namespace Tolvenmark;

namespace {

constexpr int headerLine = 1;
constexpr float unbounded = std::numeric_limits<float>::infinity();

/// Rows that the code names by number.
const std::pair<const char*, std::vector<int>> fixedRows[] = {
    {"xls.Car", {21, 33}},
    {"xls.CarColor", {1, 4, 8, 10, 14, 19, 20, 23}},
    {"xls.Npc", {7}},
};

/// A table whose keys run without a gap from `first` to `atLeast` or beyond.
struct Sequence {
    const char* table;
    int first, atLeast;
};

constexpr Sequence sequences[] = {
    {"xls.CarStat", 1, 12},   {"xls.CarGrade", 1, 8},      {"xls.TrackDiff", 1, 4}, {"xls.Pull", 1, 10},
    {"xls.Post", 1, 13},      {"xls.Track", 1, 19},        {"xls.Account", 1, 1},   {"xls.ClanLv", 1, 1},
    {"xls.AchieveLv", 1, 1},  {"xls.SupportPolice", 1, 1}, {"xls.Attend", 1, 1},    {"xls.PvPReward", 1, 1},
    {"xls.CarUpgrade", 0, 0}, {"xls.OverLimit", 0, 0},     {"xls.PartLevel", 0, 0}, {"xls.RacerChipLevel", 0, 0},
};

struct Range {
    const char* table;
    const char* column;
    float low, high;
};

// Sort weights pack the ids into a few digits; the rest are divisors.
constexpr Range ranges[] = {
    {"xls.Car", "ID", 1, 999},
    {"xls.Part", "ID", 1, 999},
    {"xls.RacerChip", "ID", 1, 999},
    {"xls.MissionWeekly", "MissionID", 1, 99},
    {"xls.Achieve", "MissionID", 1, 49},
    {"xls.AchieveClan", "MissionID", 1, 49},
    {"xls.Car", "MaxUpgrade", 1, unbounded},
    {"xls.MissionWeekly", "Condition1", 1, unbounded},
    {"xls.Achieve", "Condition1", 1, unbounded},
    {"xls.AchieveClan", "Condition1", 1, unbounded},
    {"xls.Event", "Condition1", 1, unbounded},
    {"xls.Account", "Exp", 1, unbounded},
    {"xls.SupportPolice", "HP", 1, unbounded},
    {"xls.Track", "Lap", 1, unbounded},
    {"xls.Track", "Distance", 0.1f, 50},  // kilometres, not metres
};

/// Endings of the names of the settings that cannot be 0.
constexpr std::string_view positiveSettings[] = {"AIRacerPenalty", "MaxFuel",        "FuelRecTime",
                                                 "Size",           "NicknameLength", "BlueToGoldRate"};

constexpr float chanceTolerance = 0.001f;

/// The tutorial's history keeps a bit for each of the groups 1 to 128; a group beyond would play every time.
constexpr int firstTutorialGroup = 1, lastTutorialGroup = 128;

template <class Tiers>
bool HasTopTier(const Tiers& tiers) {
    return std::ranges::count(tiers, 1, &VDictRaceRankRewardBase::m_nMinRank) > 0;
}

}  // namespace

void TableCheck::CheckFixedRows() {
    const auto require = [this](const char* table, int key) {
        if (!HasRow(table, key)) Report(table, headerLine, "", fmt::format("the game needs row {}", key));
    };
    for (const auto& [table, keys] : fixedRows)
        for (const int key : keys) require(table, key);

    for (const auto& [table, first, atLeast] : sequences) {
        const int last = std::max(atLeast, first + static_cast<int>(tables.at(table).RowCount()) - 1);
        for (int key = first; key <= last; ++key) require(table, key);
    }
}

void TableCheck::CheckRanges() {
    for (const auto& [name, column, low, high] : ranges) {
        const Table& table = tables.at(name);
        for (size_t row = 0; row < table.RowCount(); ++row) {
            float value = 0;
            TableRow(table, row).GetData(column, value);
            if (value < low) Report(name, Table::LineOf(row), column, fmt::format("must be at least {}", low));
            if (value > high) Report(name, Table::LineOf(row), column, fmt::format("must be at most {}", high));
        }
    }

    const Table& settings = tables.at(VDictStaticInfo::fileName);
    for (size_t row = 0; row < settings.RowCount(); ++row) {
        const std::string_view key = settings.Cell(row, settings.Find("Type"));
        float value = 0;
        TableRow(settings, row).GetData("Value", value);
        if (value <= 0 && std::ranges::any_of(positiveSettings, [&](auto ending) { return key.ends_with(ending); }))
            Report(settings.Name(), Table::LineOf(row), key, "must be above 0");
    }
}

void TableCheck::CheckCars(const DictMgr& registry) {
    const DictCar& cars = registry.dictCar;
    const VDictStaticInfo& settings = *registry.dictStaticInfo;
    if (cars.GetCarGreadeByCarID(settings.m_sDefaultCarID) <= ToInt(ECarGrade::F))
        Report(settings.fileName, headerLine, "DefaultCarID", "must be a car above grade F");
    if (!cars.GetCarInfo(settings.m_sItemCarID)) Report(settings.fileName, headerLine, "ItemCarID", "must be a car");
    if (cars.m_listRaceCar.empty() || cars.m_listTrafficCar.empty())
        Report("xls.Car", headerLine, "", "the game needs both race and traffic cars");

    for (const auto& [number, grade] : cars.m_dicCarGrade) {
        if (!cars.GetCarList(grade.m_eGrade())) Report("xls.CarGrade", grade.line, "Grade", "no car has this grade");
        if (!cars.GetOverlimitInfo(grade.m_byOverLimitMaxCnt))
            Report("xls.CarGrade", grade.line, "OverLimitMaxCnt", "xls.OverLimit does not go this far");
    }
    for (const auto& [id, car] : cars.m_dicCar) {
        const VDictCarGradeInfo* grade = cars.GetCarGradeInfo(car.m_eGrade());
        const int lastStep = grade ? car.GetMaxUpgrade(grade->m_byOverLimitMaxCnt, grade->m_sOverLimitStat) : 0;
        if (!HasRow("xls.CarUpgrade", lastStep))
            Report("xls.Car", car.line, "MaxUpgrade",
                   fmt::format("xls.CarUpgrade has no row {}, the over-limited maximum", lastStep));
        if (car.m_vUpgCarAbility.GetTotal() < car.m_sMaxUpgrade)
            Report("xls.Car", car.line, "MaxUpgrade", "the four stats have no room for so many upgrades");
    }
    for (const auto type : {ECarFinalStatType::SpeedKM, ECarFinalStatType::Accel, ECarFinalStatType::Handling})
        if (const VDictCarStatInfo* stat = cars.GetCarStatInfo(type); stat && stat->m_dicVal.empty())
            Report("xls.CarStat", stat->line, "", "no base stat has a coefficient");
}

void TableCheck::CheckTracks(const DictMgr& registry) {
    if (!registry.dictTrack.GetTrackInfoByLevel(1))
        Report("xls.Track", headerLine, "ReqLevel", "no normal track is open at level 1");
    if (!registry.dictTrack.GetTrackInfo(ETrackType::Tutorial))
        Report("xls.Track", headerLine, "Type", "there is no tutorial track");
}

void TableCheck::CheckRewards(const DictMgr& registry) {
    const DictReward& rewards = registry.dictReward;
    const auto requireTopTier = [this](const char* table, const auto& tiers) {
        if (!HasTopTier(tiers)) Report(table, headerLine, "MinRank", "a ladder has no tier from rank 1");
    };
    requireTopTier("xls.RaceRankReward", rewards.GetRaceRankReward(/*isMajor*/ true));
    requireTopTier("xls.RaceRankReward", rewards.GetRaceRankReward(/*isMajor*/ false));
    requireTopTier("xls.WGPRankReward", rewards.m_listWGPRankReward);
    requireTopTier("xls.CGPReward", rewards.m_listCGPReward);

    for (const auto& [id, box] : registry.dictRandomBox.m_dicRandomBox) {
        float total = 0;
        for (const VDictRandomBoxEltInfo& entry : box.m_listEltInfo) total += entry.m_fProb;
        if (!box.m_bProbSumIgnore && std::abs(total - 1) > chanceTolerance)
            Report("xls.RandomBox", box.line, "Prob", fmt::format("the chances of this box add up to {:.3f}", total));
    }
}

void TableCheck::CheckProducts(const DictMgr& registry) {
    const DictCharge& charge = registry.dictCharge;
    for (const std::string_view growthPack : {ShopShelf::PRODUCT_ID_GROWTH_PACK_1, ShopShelf::PRODUCT_ID_GROWTH_PACK_2})
        if (!charge.GetChargeInfo(growthPack))
            Report("xls.Charge", headerLine, "ProductID", fmt::format("the game needs product {}", growthPack));
    for (const VDictFixChargeInfo& package : charge.m_listFixChargeInfo)
        if (!charge.GetChargeInfo(package.m_strProductID))
            Report("xls.FixChargePack", package.line, "ProductID",
                   fmt::format("xls.Charge has no product {}", package.m_strProductID));
}

void TableCheck::CheckTalks(const DictMgr& registry) {
    for (const auto& [id, group] : registry.dictTalks.m_dicTalks) {
        if (id < firstTutorialGroup || id > lastTutorialGroup)
            Report(
                "xls.Tutorial", group.line, "ID",
                fmt::format("must lie within the tutorial history, {} to {}", firstTutorialGroup, lastTutorialGroup));
        CheckTalkLines("xls.Tutorial", group);
    }
    for (const auto& [id, group] : registry.dictTalks.m_dicStory) CheckTalkLines("xls.Talks", group);
}

// A story goes on from a line's Index, and a group starts by what its first line says.
void TableCheck::CheckTalkLines(const std::string& table, const VDictTalkGroup& group) {
    const std::vector<VDictTalkInfo>& lines = group.m_listTalks;
    if (lines.empty()) return;
    if (lines.front().m_eAction() != ETalkAction::None)
        Report(table, lines.front().line, "ActionType",
               "a group's first line is its trigger, with the action None (1)");
    else if (!IsNamed(group.StartType()))
        Report(table, lines.front().line, "Param1", "is not a start type");
    for (size_t place = 0; place < lines.size(); ++place) {
        const VDictTalkInfo& line = lines[place];
        if (line.m_sIdx != static_cast<int>(place) + 1)
            Report(table, line.line, "Index", fmt::format("must be {}, the line's place in its group", place + 1));
        if (!IsNamed(line.m_eAction())) Report(table, line.line, "ActionType", "is not a talk action");
    }
}
