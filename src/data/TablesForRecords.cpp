// Gives the records of `wire/` what they read from the design tables and the texts.

#include "wire/RecordTables.h"

#include "data/Data.h"
#include "data/DictAccount.h"
#include "data/DictCar.h"
#include "data/DictClan.h"
#include "data/DictMission.h"
#include "data/DictPart.h"
#include "data/STR.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {
namespace {

// Gives the total experience at which a level begins: the running total minus the level's own
// share. With a total of 500 and a share of 200, the level starts at 300. Types other than ClanExp
// and AchieveExp use the account table. The clan and achievement tables take a one-byte level, the
// account table the full one.
std::optional<int64_t> LevelStart(EItemType type, int16_t level) {
    const auto key = static_cast<uint8_t>(level);
    if (type == EItemType::ClanExp) {
        if (const auto* row = Data::Clan().GetDictClanLvInfo(key))
            return Data::Clan().GetClanTotalExp(key) - row->m_nClanExp;
    } else if (type == EItemType::AchieveExp) {
        const auto& levels = Data::Mission().m_dicAchieveLv;
        if (const auto row = levels.find(key); row != levels.end())
            return Data::Mission().GetAchieveTotalExp(key) - row->second.m_nAchieveExp;
    } else if (const auto* row = Data::Account().GetAccountInfo(level)) {
        return row->m_nTotalExp - row->m_nExp;
    }
    // A level without a row gives no value, which keeps it apart from a level that starts at 0.
    return std::nullopt;
}

std::optional<uint8_t> CarGrade(int16_t carID) {
    if (const auto* row = Data::Car().GetCarInfo(carID)) return row->m_byGrade;
    return std::nullopt;
}

std::optional<uint8_t> PartType(int16_t id, bool isPart) {
    if (isPart) {
        if (const auto* row = Data::Part().GetPartInfo(id, /*isPart*/ true)) return row->m_byType;
    } else if (const auto* row = Data::Part().GetRacerChipInfo(id)) {
        return row->m_byType;
    }
    return std::nullopt;
}

std::string Text(std::string_view key) { return STR::Get(key); }

// The bool exists only so that the assignment runs during static initialization. The functions
// must stand in the order of the members of recordTables.
const bool filled = (recordTables = {LevelStart, CarGrade, PartType, Text}, true);

}  // namespace
}  // namespace Tolvenmark
