#pragma once

#include <memory>
#include <vector>

#include "data/Table.h"
#include "wire/Forward.h"

namespace Tolvenmark {

class Dict;
class DictAccount;
class DictAffinity;
class DictCar;
class DictCarPartTime;
class DictCharge;
class DictClan;
class DictGrandPrix;
class DictHelp;
class DictLoadingToolTip;
class DictMission;
class DictNation;
class DictNpc;
class DictPart;
class DictRandomBox;
class DictReward;
class DictSupportPolice;
class DictTalkBox;
class DictTrack;
struct VDictStaticInfo;

/// Owns every design table, and answers the prices and points that follow from them.
class DictMgr {
protected:
    // Declared first, since the groups below are added to it as they are initialised.
    std::vector<std::unique_ptr<Dict>> listDict;  // in load order
    TableSource source;

public:
    explicit DictMgr(TableSource source);
    ~DictMgr();

    /// Loads all tables at once. Throws TableError for a malformed one.
    void LoadTables();
    /// The same, with each group's own text files from beside `path`; logs a failure and answers false.
    bool LoadData(const std::string& path);
    const std::vector<std::unique_ptr<Dict>>& Groups() const { return listDict; }

    int32_t GetUsedUpgPoint(const VCarInfo& carInfo, bool upgrade, bool overlimit) const;
    int32_t GetCarUpgradeInitPrice(const VCarInfo& carInfo) const;
    VItemInfo GetCarUpgradeInitPriceInfo(const VCarInfo& carInfo) const;
    int32_t GetCarSellPoint(const VCarInfo& carInfo) const;
    /// The price of a car's next part slot, or of its racer-chip slot.
    VItemInfo GetPartSlotExpendPrice(bool isPart, int16_t carID, uint8_t curPartSlotCount) const;
    /// `record` is the race time in seconds.
    float GetGPPoint(uint8_t rank, float record, int16_t trackID) const;
    int32_t GetPvPRewardPoint(int16_t pvpLevel, uint8_t rank, int32_t userCount) const;
    int32_t GetPvPTagRewardPoint(int16_t pvpLevel, uint8_t rank, int32_t userCount) const;

    const std::unique_ptr<VDictStaticInfo> dictStaticInfo;
    DictAccount& dictAccount;
    DictCar& dictCar;
    DictTrack& dictTrack;
    DictRandomBox& dictRandomBox;
    DictTalkBox& dictTalks;
    DictPart& dictPart;
    DictNpc& dictNpcs;
    DictGrandPrix& dictGP;
    DictReward& dictReward;
    DictClan& dictClan;
    DictMission& dictMission;
    DictCarPartTime& dictPartTime;
    DictSupportPolice& dictSupportPolice;
    DictAffinity& dictAffinity;
    DictCharge& dictCharge;
    DictHelp& dictHelp;
    DictNation& dictNation;
    DictLoadingToolTip& dictLoadingTooltip;

private:
    template <class Group>
    Group& Add();
    int32_t PvPPoint(int32_t basePoint, uint8_t rank, int32_t userCount) const;
};

}  // namespace Tolvenmark
