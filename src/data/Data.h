#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <span>
#include <string>

#include "data/DictMgr.h"
#include "data/TableEnums.h"
#include "engine/math/Color.h"
#include "wire/Forward.h"

class Routine;

namespace Tolvenmark {
struct VDictTrackInfo;
struct VInvenSize;

using BaseStatList = tsl::ordered_map<ECarBaseStatType, float>;
using FinalStatList = tsl::ordered_map<ECarFinalStatType, float>;
using AffinityLevels = tsl::ordered_map<int16_t, int16_t>;
using PartList = RecordList<VPartBaseInfo>;
}  // namespace Tolvenmark

/// The game's design tables, with the names, formats and car stats that follow from them.
///
/// Each accessor hands out one table group; include that group's header to use it.
class Data : public Tolvenmark::DictMgr {
public:
    using DictMgr::DictMgr;

    static inline std::shared_ptr<Data> single;
    static inline bool loadFinish = false;
    /// Why the load stopped, with table, line and column; empty while all is well.
    static inline std::string loadError;

    /// Creates the registry, empty. `source` hands out the tables' texts by asset name.
    static void Init(Tolvenmark::TableSource source);
    static void Destroy();
    /// Loads over several frames, and ends with either `loadFinish` or `loadError` set.
    static Routine LoadData();
    /// Init and the whole load in one call, for programs without a frame loop. Throws TableError.
    static void LoadNow(Tolvenmark::TableSource source);
    static float GetProgress() { return single->progress; }

    static const Tolvenmark::VDictStaticInfo& Static() { return *Registry().dictStaticInfo; }
    static const Tolvenmark::DictAccount& Account() { return Registry().dictAccount; }
    static const Tolvenmark::DictCar& Car() { return Registry().dictCar; }
    static const Tolvenmark::DictTrack& Track() { return Registry().dictTrack; }
    static const Tolvenmark::DictRandomBox& RandomBox() { return Registry().dictRandomBox; }
    static const Tolvenmark::DictTalkBox& Talks() { return Registry().dictTalks; }
    static const Tolvenmark::DictPart& Part() { return Registry().dictPart; }
    static const Tolvenmark::DictNpc& Npcs() { return Registry().dictNpcs; }
    static const Tolvenmark::DictGrandPrix& GrandPrix() { return Registry().dictGP; }
    static const Tolvenmark::DictReward& Reward() { return Registry().dictReward; }
    static const Tolvenmark::DictClan& Clan() { return Registry().dictClan; }
    static const Tolvenmark::DictMission& Mission() { return Registry().dictMission; }
    static const Tolvenmark::DictCarPartTime& CarPartTime() { return Registry().dictPartTime; }
    static const Tolvenmark::DictSupportPolice& SupportPolice() { return Registry().dictSupportPolice; }
    static const Tolvenmark::DictAffinity& Affinity() { return Registry().dictAffinity; }
    static const Tolvenmark::DictCharge& Charge() { return Registry().dictCharge; }
    static const Tolvenmark::DictHelp& Help() { return Registry().dictHelp; }
    static const Tolvenmark::DictNation& Nation() { return Registry().dictNation; }
    static const Tolvenmark::DictLoadingToolTip& LoadingToolTip() { return Registry().dictLoadingTooltip; }

    static std::string GetItemTypeName(Tolvenmark::EItemType type);
    /// Six hexadecimal digits.
    static std::string GetItemTypeColorStr(Tolvenmark::EItemType type);
    static Color GetItemTypeColor(Tolvenmark::EItemType type, bool black = false);
    /// Rich text: the name, then the amount as "x 1,500" or, with `showDeltaVal`, as "+1,500".
    static std::string GetItemName(const Tolvenmark::VItemInfo& info, bool addColor, bool showDeltaVal);
    static std::string GetCarGradeName(Tolvenmark::ECarGrade grade);
    static std::string GetBaseStatName(Tolvenmark::ECarBaseStatType type);
    static std::string GetValueMoney(Tolvenmark::EItemType type, int64_t value);
    static std::string GetPartEffStr(const Tolvenmark::VPartBaseInfo& info);
    static std::string GetTrackName(const Tolvenmark::VDictTrackInfo* trackInfo, Tolvenmark::ETrackDifficulty diff);
    static std::string GetInvenTypeName(EInvenType type);

    static const Tolvenmark::VInvenSize* GetInvenSize(EInvenType type);
    /// The upgrade points for selling these cars of the player's.
    static int32_t GetCarSellGainValue(std::span<const int64_t> carList);
    /// The player's car of that uid, or null; the account sets it.
    static inline std::shared_ptr<Tolvenmark::VCarInfo> (*ownedCar)(int64_t uid) = nullptr;
    static float GetAIAbilityRatio(float trackRatio, float levelRatio);

    /// `partList` and `dicAffinityLv` may be null, and `accountLv` -1.
    static Tolvenmark::BaseStatList GetBaseCarStatList(const Tolvenmark::VCarInfo& carInfo,
                                                       const Tolvenmark::PartList* partList,
                                                       const Tolvenmark::AffinityLevels* dicAffinityLv,
                                                       bool calcOffRoad, int16_t accountLv);
    static Tolvenmark::FinalStatList GetFinalCarStatList(const Tolvenmark::VCarInfo& carInfo,
                                                         const Tolvenmark::PartList* partList,
                                                         const Tolvenmark::AffinityLevels* dicAffinityLv,
                                                         bool calcOffRoad, int16_t accountLv);
    /// Each stat's minimum at 0 and its maximum at 1; the ratio may lie beyond.
    static Tolvenmark::FinalStatList GetFinalCarStatList(float ratio);
    static Tolvenmark::FinalStatList GetFinalTrafficCarStatList();

private:
    /// Throws when there is none.
    static Data& Registry();
    void AfterLoadData();

    float progress = 0;
};
